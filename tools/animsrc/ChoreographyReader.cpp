/*
 * Parses a choreography's JSON into a Choreography whose part names are resolved to paths and
 * whose steps have their start times worked out. Read parses the text and hands the root to
 * Reader, which loads the rig, then the shared follow and pose tables, then the states that draw
 * on them. Within a state, each track keeps a clock that ReadStep moves on, and the steps of all
 * tracks are then merged by start. Faults are reported through the cursor at the value that caused
 * them. Links from state to state are checked last, when all names are known.
 */
#include "animsrc/ChoreographyReader.h"

#include <algorithm>
#include <cmath>

#include "animsrc/JsonCursor.h"
#include "animsrc/SourceError.h"
#include "animsrc/TextPositions.h"
#include "platform/json/JsonText.h"

namespace dino::animsrc {

namespace {

using nlohmann::json;
using Kind = Step::Kind;

constexpr double kMaxTime = 600;
// Allows for rounding when times are added: 0.1 + 0.2 comes out slightly above 0.3 and must still
// fit a state 0.3 s long.
constexpr double kTimeSlack = 1e-6;

// The kinds by the key that names them, and the other keys each takes besides "at".
struct KindInfo {
    // This is the key as written, which says more than the kind: "hold" shares Kind::Pose and
    // "stretch" shares Kind::Squash, and ReadStep tells them apart by it.
    std::string_view key;
    Kind kind;
    std::initializer_list<std::string_view> keys;
};
// No option may have the same name as a kind's key, or KindOf would take a step using it for two
// kinds at once. A new row also needs a case in ReadStep and a place in CheckTime's lists if it
// takes time.
const KindInfo kKinds[] = {
    {"pose", Kind::Pose, {"pose", "for", "ease", "at"}},
    {"move", Kind::Move, {"move", "to", "by", "arc", "via", "for", "ease", "squashes", "at"}},
    {"hold", Kind::Pose, {"hold", "at"}},
    {"squash", Kind::Squash, {"squash", "by", "for", "peak", "anchor", "at"}},
    {"stretch", Kind::Squash, {"stretch", "by", "for", "peak", "anchor", "at"}},
    {"swing", Kind::Swing, {"swing", "rot", "y", "period", "for", "decay", "at"}},
    {"swap", Kind::Swap, {"swap", "to", "at"}},
    {"order", Kind::Order, {"order", "to", "by", "at"}},
    {"event", Kind::Event, {"event", "int", "float", "string", "at"}},
    {"show", Kind::Show, {"show", "object", "at"}},
    {"hide", Kind::Hide, {"hide", "object", "at"}},
    {"fade", Kind::Fade, {"fade", "to", "for", "ease", "at"}},
    {"face", Kind::Face, {"face", "to", "for", "ease", "at"}},
};

std::string KindNames() {
    std::string out;
    for (auto& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.key);
    return out;
}

class Reader {
  public:
    // Both arguments are kept by reference and must outlive the reader.
    Reader(Choreography& c, const std::filesystem::path& resources) : c_(c), resources_(resources) {}

    // The order matters. Part names need the rig, a state's default clip path needs the
    // controller, and states copy the shared follow table and look up the shared poses.
    void Root(const JsonCursor& j) {
        j.ExpectObject({"template", "figure", "controller", "default", "feet", "follow", "poses", "states"});
        std::string figure = j.Find("figure") ? j.At("figure").String() : "Dino";
        try {
            c_.rig = Rig::Load(resources_, j.At("template").String(), figure);
        } catch (const SourceError& e) {
            // A template that fails to load is reported again at the "template" value, so the
            // message points into this source.
            j.At("template").Fail(e.what());
        }
        c_.controller = ResourcePath(j.At("controller"));
        if (auto f = j.Find("feet")) c_.feet = f->Number(0, 100);
        follow_ = DefaultFollow();
        // A written "follow" replaces the defaults as a whole, so Tail loses its lag if only Head
        // is listed.
        if (auto f = j.Find("follow")) follow_ = Follow(*f);
        if (auto p = j.Find("poses"))
            for (auto& [name, pose] : p->Members()) {
                // PoseStep tests for "rest" before it searches the table, so a pose stored under
                // that name could not be reached.
                if (name == "rest") pose.Fail("\"rest\" is built in: every part in its rest layout");
                poses_[name] = ReadPose(pose);
            }
        auto states = j.At("states");
        if (states.Members().empty()) states.Fail("expected at least one state");
        for (auto& [name, s] : states.Members()) c_.states.push_back(ReadState(name, s));
        // Checked after the states are read, since the name must match one of them.
        if (auto d = j.Find("default")) {
            std::string name = d->String();
            if (std::none_of(c_.states.begin(), c_.states.end(),
                             [&](const State& s) { return s.name == name; }))
                d->Fail("no state \"" + name + "\"");
            c_.defaultState = name;
        }
    }

  private:
    static std::string ResourcePath(const JsonCursor& j) {
        std::string p = j.String();
        // A leading slash would make the path absolute, and joining it to the output folder would
        // then discard that folder. Refusing every dot rules out both extensions and "..".
        if (p.front() == '/' || p.find("..") != std::string::npos || p.find('.') != std::string::npos)
            j.Fail("expected a resource path without extension, such as \"Animations/Props/x\"");
        return p;
    }

    std::string Part(const JsonCursor& j) const { return PartNamed(j.String(), j); }

    // `at` is where a fault is reported.
    std::string PartNamed(const std::string& name, const JsonCursor& at) const {
        const JsonCursor& j = at;
        // Ambiguity is tested before a missing part, so a short name that fits several parts gets
        // the message that asks for a path. The final return relies on Fail not coming back.
        bool ambiguous = false;
        const RigPart* p = c_.rig.Find(name, &ambiguous);
        if (ambiguous)
            j.Fail("\"" + name + "\" names several parts; write its path (parts: " + c_.rig.Names() + ")");
        if (!p) j.Fail("the template has no part \"" + name + "\" (parts: " + c_.rig.Names() + ")");
        return p->path;
    }

    // One part, a list of them, or (swing) an object of parts and their phases.
    std::vector<std::string> Parts(const JsonCursor& j, std::vector<double>* phases = nullptr) const {
        std::vector<std::string> out;
        if (j.IsArray()) {
            for (auto& e : j.Elements()) out.push_back(Part(e));
            if (out.empty()) j.Fail("expected at least one part");
        } else if (j.IsObject() && phases) {
            // Only a caller that passes `phases` may give an object. For others it falls to the
            // last branch and is read as a part name.
            for (auto& [name, phase] : j.Members()) {
                out.push_back(PartNamed(name, phase));
                phases->push_back(phase.Number(-10, 10));
            }
            if (out.empty()) j.Fail("expected at least one part");
        } else {
            out.push_back(Part(j));
        }
        // Pads with zeros so that there is one phase per part: a list of three names gives 0, 0,
        // 0, while an object has already supplied its own.
        if (phases) phases->resize(out.size(), 0.0);
        return out;
    }

    // Looks for the parts directly under the figure and skips one the rig lacks, so a figure
    // without a tail is no error. A part named in the source, by contrast, must exist.
    std::map<std::string, double> DefaultFollow() const {
        std::map<std::string, double> out;
        for (auto [name, lag] : {std::pair("Head", 0.2), std::pair("Tail", 0.5)}) {
            const RigPart* p = c_.rig.Find(c_.rig.figure() + "/" + name);
            if (p) out[p->path] = lag;
        }
        return out;
    }

    // `false` gives an empty table, which turns follow-through off. `true` is refused because it
    // would not say which parts or how much.
    std::map<std::string, double> Follow(const JsonCursor& j) const {
        if (j.value().is_boolean()) {
            if (j.Boolean()) j.Fail("expected false (no follow-through) or { part: lag }");
            return {};
        }
        std::map<std::string, double> out;
        for (auto& [name, lag] : j.Members()) {
            // The name is resolved to a path first, and the part is then fetched to check its
            // place: it must be in the figure but not be the figure itself.
            const RigPart* p = c_.rig.Find(PartNamed(name, lag));
            if (!p || !c_.rig.InFigure(*p) || p->path == c_.rig.figure())
                lag.Fail("follow-through is for the double's parts (such as Head, Tail), not \"" + name +
                         "\"");
            out[p->path] = lag.Number(0, 10);
        }
        return out;
    }

    // Only the parts named get an entry. A channel left out of an entry keeps its neutral value, 0
    // for offsets and angle and 1 for scale.
    Pose ReadPose(const JsonCursor& j) const {
        Pose pose;
        for (auto& [name, fields] : j.Members()) {
            const RigPart* p = c_.rig.Find(PartNamed(name, fields));
            fields.ExpectObject({"x", "y", "rot", "sx", "sy", "scale"});
            PartPose pp;
            // Leaves `out` alone when the key is absent, which the scale steps below depend on.
            auto num = [&, &fields = fields](const char* key, double& out, double lo, double hi) {
                if (auto f = fields.Find(key)) out = f->Number(lo, hi);
            };
            num("x", pp.x, -100, 100);
            num("y", pp.y, -100, 100);
            num("rot", pp.rot, -3600, 3600);
            double scale = 1;
            num("scale", scale, 0.001, 100);
            // "scale" sets both axes before "sx" and "sy" are read, so a single axis can override
            // it: scale 2 with sy 1 gives sx 2, sy 1.
            pp.sx = pp.sy = scale;
            num("sx", pp.sx, 0.001, 100);
            num("sy", pp.sy, 0.001, 100);
            pose[p->path] = pp;
        }
        return pose;
    }

    State ReadState(const std::string& name, const JsonCursor& j) {
        j.ExpectObject({"length", "loop", "clip", "speed", "next", "follow", "tracks"});
        State s;
        s.name = name;
        s.where = j.Where();
        // Read before the tracks, because each step's "at" and end time are checked against it.
        s.length = j.At("length").Number(0.01, kMaxTime);
        if (auto l = j.Find("loop")) s.loop = l->Boolean();
        size_t slash = c_.controller.rfind('/');
        // By default the clip sits beside the controller: for "Animations/Props/x", a state "idle"
        // gets "Animations/Props/idle". A controller path without a slash gives just the state's
        // name.
        s.clip = (slash == std::string::npos ? "" : c_.controller.substr(0, slash + 1)) + name;
        if (auto c = j.Find("clip")) s.clip = ResourcePath(*c);
        if (auto sp = j.Find("speed")) s.speed = sp->Number(0, 100);
        // Not checked here, as it may name a state that has yet to be read; Read does so at the
        // end.
        if (auto n = j.Find("next")) s.next = n->String();
        s.follow = follow_;
        if (auto f = j.Find("follow")) s.follow = Follow(*f);
        auto tracks = j.At("tracks");
        size_t index = 0;
        std::vector<std::pair<size_t, Step>> ordered;
        for (auto& [trackName, track] : tracks.Members()) {
            // Every track starts again at 0, so tracks run side by side while the steps in one
            // follow each other.
            double clock = 0;
            for (auto& e : track.Elements()) ordered.emplace_back(index++, ReadStep(e, s, clock));
        }
        // The stable sort keeps steps with equal starts in the order they were read. With steps at
        // 0 and 0.2 in one track and at 0 in the next, the result is first track, second track,
        // then 0.2.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.second.start < b.second.start; });
        for (auto& [i, step] : ordered) s.steps.push_back(std::move(step));
        return s;
    }

    // Goes through all kinds even after a match, so that a step naming two is refused instead of
    // being taken as the first.
    static const KindInfo& KindOf(const JsonCursor& j) {
        if (!j.IsObject()) j.Fail("expected a step such as { \"pose\": \"crouch\", \"for\": 0.2 }");
        const KindInfo* found = nullptr;
        for (auto& k : kKinds)
            if (j.Has(k.key)) {
                if (found)
                    j.Fail("a step is one kind; this one says both \"" + std::string(found->key) +
                           "\" and \"" + std::string(k.key) + "\"");
                found = &k;
            }
        if (!found) j.Fail("expected a step: an object with one of " + KindNames());
        return *found;
    }

    // `clock` comes in as the end of the track's previous step and goes out as the end of this
    // one. An "at" moves it, backwards too: with the clock at 0.5, a step at 0.2 lasting 0.1 makes
    // the next one start at 0.3.
    Step ReadStep(const JsonCursor& j, const State& s, double& clock) const {
        const KindInfo& info = KindOf(j);
        j.ExpectObject(info.keys);
        Step st;
        st.kind = info.kind;
        st.where = j.Where();
        st.start = clock;
        if (auto at = j.Find("at")) st.start = at->Number(0, s.length);
        auto body = j.At(info.key);
        if (auto e = j.Find("ease")) {
            auto parsed = Easing::Parse(e->IsString() ? e->String() : "");
            if (!parsed) e->Fail("expected an easing: " + Easing::Names());
            st.ease = *parsed;
        }
        if (j.Has("for")) st.duration = j.At("for").Number(0, kMaxTime);
        // A hold carries its time in its own key and has no "for".
        if (info.key == "hold") st.duration = body.Number(0, kMaxTime);
        switch (st.kind) {
            case Kind::Pose:
                if (info.key != "hold") PoseStep(body, st);
                break;
            case Kind::Move:
                MoveStep(j, body, st);
                break;
            case Kind::Squash:
                st.parts = Parts(body);
                // The source gives a positive size and the key supplies the sign: 0.2 becomes -0.2
                // for "squash" and stays 0.2 for "stretch".
                st.amount = j.At("by").Number(0.001, 0.9) * (info.key == "squash" ? -1 : 1);
                if (auto p = j.Find("peak")) st.peak = p->Number(0.05, 0.95);
                if (auto a = j.Find("anchor")) st.anchor = a->Number(0, 100);
                break;
            case Kind::Swing:
                SwingStep(j, body, st);
                break;
            case Kind::Swap:
                st.parts = {Part(body)};
                st.sprite = j.At("to").String();
                break;
            case Kind::Order:
                st.parts = {Part(body)};
                // Equal answers mean that both keys are there or neither is, so one test catches
                // the two faults.
                if (j.Has("to") == j.Has("by"))
                    j.Fail("an order step takes \"to\" (a sorting order) or \"by\"");
                st.order =
                    j.Has("to") ? j.At("to").Integer(-32768, 32767) : j.At("by").Integer(-32768, 32767);
                st.value = j.Has("by") ? 1 : 0;  // 1: relative
                break;
            case Kind::Event:
                EventStep(j, body, st);
                break;
            case Kind::Show:
            case Kind::Hide:
                st.parts = Parts(body);
                if (auto o = j.Find("object")) st.object = o->Boolean();
                break;
            case Kind::Fade:
                st.parts = Parts(body);
                st.value = j.At("to").Number(0, 1);
                break;
            case Kind::Face:
                FaceStep(j, body, st);
                break;
        }
        // Must come before a hold is emptied below, because a hold that runs past the state's end
        // is found by its duration.
        CheckTime(j, st, s);
        bool instant = st.kind == Kind::Swap || st.kind == Kind::Order || st.kind == Kind::Event ||
                       st.kind == Kind::Show || st.kind == Kind::Hide;
        clock = st.start + (instant ? 0 : st.duration);
        // Once the clock has moved, a hold becomes an empty pose of no length. A hold of 0.3 at
        // 0.5 leaves a step at 0.5 that names no part, and the next step starts at 0.8.
        if (info.key == "hold") st.parts.clear(), st.rest = false, st.pose.clear(), st.duration = 0;
        return st;
    }

    // Refuses a timed step without a duration, a zero duration where time is needed, and a step
    // that runs past the state's end. In a state of 1 s, a step at 0.9 lasting 0.2 fails because
    // it ends at 1.1.
    void CheckTime(const JsonCursor& j, const Step& st, const State& s) const {
        const bool timed = st.kind == Kind::Pose || st.kind == Kind::Move || st.kind == Kind::Fade ||
                           st.kind == Kind::Face || st.kind == Kind::Squash || st.kind == Kind::Swing;
        if (timed && !j.Has("for") && !j.Has("hold")) j.Fail("missing \"for\" (its duration in seconds)");
        // These three need time wherever they stand. A pose, fade or face may last 0 s, but only
        // at the very start of the state.
        const bool needsTime = st.kind == Kind::Move || st.kind == Kind::Squash || st.kind == Kind::Swing;
        if (timed && st.duration <= 0 && (needsTime || st.start > kTimeSlack) && !j.Has("hold"))
            j.At("for").Fail(
                "a step that changes something over time needs a duration above 0 (only a pose, "
                "fade or face at 0 s may be instant)");
        if (st.start > s.length + kTimeSlack || st.start + st.duration > s.length + kTimeSlack) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "runs from %g s to %g s, past the state's length of %g s",
                          st.start, st.start + st.duration, s.length);
            j.Fail(buf);
        }
    }

    // Takes a pose written in place, the word "rest", or the name of a shared pose, which is
    // copied into the step. For "rest" the pose map stays empty and the flag alone carries the
    // meaning.
    void PoseStep(const JsonCursor& body, Step& st) const {
        if (body.IsObject()) {
            st.pose = ReadPose(body);
            return;
        }
        std::string name = body.String();
        if (name == "rest") {
            st.rest = true;
            return;
        }
        auto it = poses_.find(name);
        if (it == poses_.end()) {
            std::string known = "rest";
            for (auto& [n, p] : poses_) known += ", " + n;
            body.Fail("no pose \"" + name + "\" (poses: " + known + ")");
        }
        st.pose = it->second;
    }

    void MoveStep(const JsonCursor& j, const JsonCursor& body, Step& st) const {
        st.parts = {Part(body)};
        if (j.Has("to") == j.Has("by"))
            j.Fail("a move takes \"to\" (a point in the parent's frame) or \"by\"");
        auto [x, y] = j.Has("to") ? j.At("to").Point() : j.At("by").Point();
        // With "by" this holds an offset, not a place, so it must be read together with `value`.
        st.to = Point{x, y};
        st.value = j.Has("by") ? 1 : 0;  // 1: relative to where the move starts
        if (auto a = j.Find("arc")) st.arc = a->Number(-100, 100);
        if (auto v = j.Find("via")) {
            for (auto& p : v->Elements()) {
                auto [px, py] = p.Point();
                st.via.push_back({px, py});
            }
            if (st.via.empty() || st.via.size() > 2)
                v->Fail("expected one or two control points (a quadratic or cubic Bézier)");
            // Only a nonzero arc conflicts with control points; "arc": 0 is the same as leaving it
            // out.
            if (st.arc != 0) v->Fail("a move takes \"arc\" or \"via\", not both");
        }
        // Needs the arc, so it is decided here and not where ReadStep parses "ease". A hop runs
        // linear by default, and other moves ease in and out.
        if (!j.Has("ease")) st.ease = Easing(st.arc != 0 ? Easing::Kind::Linear : Easing::Kind::InOut);
        // Squashes come by default only when the figure itself hops upwards. "squashes" overrides
        // this in either direction: true is 1, false is 0, and a number up to 3 sets the strength.
        st.autoSquash = st.arc > 0 && st.parts[0] == c_.rig.figure() ? 1 : 0;
        if (auto sq = j.Find("squashes"))
            st.autoSquash = sq->value().is_boolean() ? (sq->Boolean() ? 1 : 0) : sq->Number(0, 3);
    }

    void SwingStep(const JsonCursor& j, const JsonCursor& body, Step& st) const {
        // Fills `parts` and `phases` together, so they have the same length and order.
        st.parts = Parts(body, &st.phases);
        if (j.Has("rot") == j.Has("y")) j.Fail("a swing takes \"rot\" (degrees) or \"y\" (units)");
        st.onY = j.Has("y");
        st.amount = st.onY ? j.At("y").Number(-10, 10) : j.At("rot").Number(-360, 360);
        // Without these keys the step keeps its defaults, a period of 0.25 and a decay of 0. A
        // written decay must be at least 0.01.
        if (auto p = j.Find("period")) st.period = p->Number(0.02, 60);
        if (auto d = j.Find("decay")) st.decay = d->Number(0.01, 60);
    }

    static void EventStep(const JsonCursor& j, const JsonCursor& body, Step& st) {
        st.method = body.String();
        int given = 0;
        for (const char* k : {"int", "float", "string"}) {
            auto a = j.Find(k);
            if (!a) continue;
            ++given;
            st.argKind = k;
            // The numbers read here are dropped; the calls only check type and range. What is kept
            // is the JSON text, so a string argument hi is stored with its quotes.
            if (std::string_view(k) == "int") a->Integer(-2147483647, 2147483647);
            if (std::string_view(k) == "float") a->Number(-1e9, 1e9);
            if (std::string_view(k) == "string" && !a->value().is_string()) a->Fail("expected text");
            st.argText = a->value().dump();
        }
        if (given > 1) j.Fail("an event takes at most one argument: \"int\", \"float\" or \"string\"");
    }

    void FaceStep(const JsonCursor& j, const JsonCursor& body, Step& st) const {
        st.parts = {Part(body)};
        auto to = j.At("to");
        std::string side = to.IsString() ? to.String() : "";
        if (side != "left" && side != "right") to.Fail("expected \"left\" or \"right\"");
        st.value = side == "right" ? 1 : -1;
    }

    Choreography& c_;
    const std::filesystem::path& resources_;
    // The table each state starts with, unless it has a "follow" of its own.
    std::map<std::string, double> follow_;
    std::map<std::string, Pose> poses_;
};

}  // namespace

Choreography ChoreographyReader::Read(std::string_view text, const std::string& file) const {
    Choreography c;
    c.file = file;
    TextPositions places(text);
    json doc;
    try {
        doc = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Steps back one character from the reported offset to place the message, and stays at 0
        // because an unsigned offset would wrap round.
        const size_t offset = FindJsonFailure(text).offset;
        TextPositions::Place p = places.AtOffset(offset == 0 ? 0 : offset - 1);
        throw SourceError(file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
                          ": not valid JSON: " + e.what());
    }
    Reader(c, resources_).Root(JsonCursor(doc, file, places));
    // Runs after all states are read, so "next" may point forwards, backwards or to the state
    // itself.
    for (const State& s : c.states)
        if (s.next &&
            std::none_of(c.states.begin(), c.states.end(), [&](const State& o) { return o.name == *s.next; }))
            throw SourceError(s.where + "next: no state \"" + *s.next + "\"");
    return c;
}

}  // namespace dino::animsrc
