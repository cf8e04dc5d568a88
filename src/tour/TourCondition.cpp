/*
 * Builds checks of the running game from JSON and evaluates them on demand. TourCondition::Parse
 * picks one class by the key it finds and calls itself for the parts of "all", "any" and "not", so
 * a condition is a tree owned from its root. The conditions keep only what the script said: each
 * Holds looks up the object, scene, sound or log afresh, so one condition can be asked on many
 * frames and across scene changes. Clip and log checks also depend on TourRecord, which needs
 * Start before the first step and MarkStep at each new one to look back over the right span.
 */
#include "tour/TourCondition.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "runtime/TourHooks.h"

namespace dino {

using nlohmann::json;

namespace {

// ---- what the tour looks back on ----

struct Record {
    // Guards `lines`, which the log listener appends to and LogContains reads. The step times are
    // read and written without it.
    std::mutex mu;
    std::vector<std::string> lines;
    // Zero stands for no listener registered; Stop relies on it.
    int listener = 0;
    double stepStart = 0;
    double previousStepStart = 0;  // a sound a tap starts is heard during the step after the tap
};
Record& R() {
    static Record r;
    return r;
}

// ---- helpers ----

SceneObject* FindObject(const std::string& path) {
    return SceneObject::Find(path);
}

// Two numbers are compared by their difference, two arrays of equal length by the straight-line
// distance between them: [0, 0] and [3, 4] are 5 apart, so they are near within 5 but not within
// 4. Mixed kinds, unequal lengths and arrays with a non-number in them are never near.
bool NumbersNear(const json& a, const json& b, double within) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= within;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        double d2 = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!a[i].is_number() || !b[i].is_number()) return false;
            double d = a[i].get<double>() - b[i].get<double>();
            d2 += d * d;
        }
        return std::sqrt(d2) <= within;
    }
    return false;
}

// Equal as the game means it: numbers within a rounding hair, everything else exactly.
bool SameValue(const json& a, const json& b) {
    // The exact comparison is what lets strings, booleans, objects and nested arrays match, since
    // NumbersNear refuses them. For an array the hair applies to the whole distance, not to each
    // element.
    return NumbersNear(a, b, 1e-4) || a == b;
}

// Compares one registered field of a component, read as JSON, with the value from the script.
// `within_` counts for Near alone; the other two use the fixed hair of SameValue.
class FieldCondition : public TourCondition {
  public:
    enum class Op { Equals, Differs, Near };
    FieldCondition(std::string object, std::string type, std::string field, Op op, json value, double within)
        : object_(std::move(object)),
          type_(std::move(type)),
          field_(std::move(field)),
          op_(op),
          value_(std::move(value)),
          within_(within) {}

    bool Holds(std::string& why) const override {
        SceneObject* o = FindObject(object_);
        if (!o) return why = "no active object \"" + object_ + "\"", false;
        for (auto& c : o->components()) {
            // Components without type information are passed over. The first one whose type name
            // matches settles the answer, even if the object has a second of the same type.
            if (!c->type() || c->type()->name() != type_) continue;
            std::string text, err;
            // A field that cannot be read fails the check for Differs too, so a mistyped field
            // name does not pass as "different".
            if (!GetFieldJson(*c, field_, text, &err)) return why = err, false;
            json got = json::parse(text);
            bool ok = op_ == Op::Equals    ? SameValue(got, value_)
                      : op_ == Op::Differs ? !SameValue(got, value_)
                                           : NumbersNear(got, value_, within_);
            if (!ok) why = object_ + " " + type_ + "." + field_ + " is " + got.dump();
            return ok;
        }
        return why = object_ + " has no " + type_, false;
    }

  private:
    std::string object_, type_, field_;
    Op op_;
    json value_;
    double within_;
};

// For Active the lookup is the whole test, and for Exists a wider lookup is. Seen first needs an
// active object and then asks the hook that knows about cameras.
class ObjectCondition : public TourCondition {
  public:
    enum class Op { Exists, Active, Seen };
    ObjectCondition(std::string path, Op op) : path_(std::move(path)), op_(op) {}
    bool Holds(std::string& why) const override {
        SceneObject* o = op_ == Op::Exists ? FindAny(path_) : FindObject(path_);
        if (!o)
            return why = "no " + std::string(op_ == Op::Exists ? "" : "active ") + "object \"" + path_ + "\"",
                   false;
        if (op_ != Op::Seen) return true;
        auto& seen = TourHooks::current().isSeen;
        // The hook may be unset. That counts as not holding, with its own reason, so it is not
        // mistaken for a hidden object.
        if (!seen) return why = "no renderer to tell what is seen", false;
        if (!seen(*o)) return why = path_ + " is not seen by any camera", false;
        return true;
    }

  private:
    // Exists also finds inactive objects (a hidden hint button still exists).
    static SceneObject* FindAny(const std::string& path) {
        // An active object is preferred. Only when there is none are the roots searched, where the
        // path must be a root's own name or a path that root's transform can find below itself.
        if (SceneObject* o = SceneObject::Find(path)) return o;
        SceneObject* found = nullptr;
        World::current->ForEachRoot([&](SceneObject& r) {
            // The callback has no way to end the walk over the roots, so this keeps the first
            // match from being replaced by a later one.
            if (found) return;
            if (r.name() == path)
                found = &r;
            else if (Transform* t = r.transform().Find(path))
                found = &t->gameObject();
        });
        return found;
    }
    std::string path_;
    Op op_;
};

class PositionCondition : public TourCondition {
  public:
    PositionCondition(std::string path, Vector2 at, float within)
        : path_(std::move(path)), at_(at), within_(within) {}
    bool Holds(std::string& why) const override {
        SceneObject* o = FindObject(path_);
        if (!o) return why = "no active object \"" + path_ + "\"", false;
        Vector3 p = o->transform().position();
        // Depth is left out: only x and y count, and the distance is a circle around the point.
        // With within 0.2, an offset of (0.1, 0.1) is about 0.14 away and holds, while (0.2, 0.2)
        // is about 0.28 and does not.
        if (Vector2::Distance(p.xy(), at_) <= within_) return true;
        why = path_ + " is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        return false;
    }

  private:
    std::string path_;
    Vector2 at_;
    float within_;
};

// The state the object's animator plays: what the child sees the figure do.
class StateCondition : public TourCondition {
  public:
    StateCondition(std::string path, std::string state, bool equals)
        : path_(std::move(path)), state_(std::move(state)), equals_(equals) {}
    // A missing object or animator fails both forms, so "differs" holds only when there is a state
    // to compare.
    bool Holds(std::string& why) const override {
        SceneObject* o = FindObject(path_);
        if (!o) return why = "no active object \"" + path_ + "\"", false;
        auto* animator = o->GetComponent<Animator>();
        if (!animator) return why = path_ + " has no Animator", false;
        const std::string& now = animator->currentStateName();
        // One test serves both forms. In state "Walk" against "Walk" the inner comparison is true,
        // so it holds for "equals" and fails for "differs".
        if ((now == state_) == equals_) return true;
        return why = path_ + " Animator state is \"" + now + "\"", false;
    }

  private:
    std::string path_, state_;
    bool equals_;
};

// Which way the object faces: the sign of its local x scale, negative for left.
class FacingCondition : public TourCondition {
  public:
    FacingCondition(std::string path, bool left) : path_(std::move(path)), left_(left) {}
    bool Holds(std::string& why) const override {
        SceneObject* o = FindObject(path_);
        if (!o) return why = "no active object \"" + path_ + "\"", false;
        float x = o->transform().localScale().x;
        // Zero has to be ruled out first: (0 < 0) is false and would otherwise pass as facing
        // right. Only the object's own scale is read, so a mirrored parent does not change the
        // answer.
        if (x != 0 && (x < 0) == left_) return true;
        why = path_ + " faces " +
              (x == 0  ? "neither way"
               : x < 0 ? "left"
                       : "right") +
              " (local scale x " + std::to_string(x) + ")";
        return false;
    }

  private:
    std::string path_;
    bool left_;
};

// Compares the active scene's name exactly, with no regard to other scenes.
class SceneCondition : public TourCondition {
  public:
    explicit SceneCondition(std::string name) : name_(std::move(name)) {}
    bool Holds(std::string& why) const override {
        const std::string& now = World::current->activeScene().name();
        if (now == name_) return true;
        return why = "the active scene is \"" + now + "\"", false;
    }

  private:
    std::string name_;
};

// Looks back to the start of the previous step, not of the current one. If steps began at 10 and
// 12 seconds, a check made in the second asks the mixer for what started since 10.
class ClipCondition : public TourCondition {
  public:
    explicit ClipCondition(std::string clip) : clip_(std::move(clip)) {}
    bool Holds(std::string& why) const override {
        AudioModule* a = AudioModule::Find();
        if (!a) return why = "no audio service", false;
        for (auto& s : a->mixer().StartedSince(TourRecord::previousStepStartTime()))
            if (s.name == clip_) return true;
        return why = "\"" + clip_ + "\" has not started since the previous step", false;
    }

  private:
    std::string clip_;
};

// How loud the object's sound is heard: its source's volume times its category's volume (the
// player's music or effects setting) and the master gain.
class AudibleCondition : public TourCondition {
  public:
    AudibleCondition(std::string path, float near, float within)
        : path_(std::move(path)), near_(near), within_(within) {}
    bool Holds(std::string& why) const override {
        SceneObject* o = FindObject(path_);
        if (!o) return why = "no active object \"" + path_ + "\"", false;
        auto* source = o->GetComponent<AudioSource>();
        if (!source) return why = path_ + " has no AudioSource", false;
        const float heard = source->audibleVolume();
        // The tolerance works both ways: near 0.5 within 0.01 also fails for a sound that is too
        // loud, such as 0.6.
        if (std::fabs(heard - near_) <= within_) return true;
        return why = path_ + " is heard at " + std::to_string(heard), false;
    }

  private:
    std::string path_;
    float near_, within_;
};

// Finds the text in what TourRecord has collected, so it can hold only for messages logged while
// the record was listening.
class LogCondition : public TourCondition {
  public:
    explicit LogCondition(std::string text) : text_(std::move(text)) {}
    bool Holds(std::string& why) const override {
        if (TourRecord::LogContains(text_)) return true;
        return why = "the log has no \"" + text_ + "\"", false;
    }

  private:
    std::string text_;
};

// Joins other conditions, which it owns. An empty "all" holds and an empty "any" does not. Not
// looks at its first part alone, and Parse gives it exactly one.
class Combined : public TourCondition {
  public:
    enum class Op { All, Any, Not };
    Combined(Op op, std::vector<std::unique_ptr<TourCondition>> parts) : op_(op), parts_(std::move(parts)) {}
    bool Holds(std::string& why) const override {
        // The parts report into this local instead of `why`, so an "any" that holds leaves no
        // reason behind from a part that failed before it.
        std::string last;
        for (auto& p : parts_) {
            bool h = p->Holds(last);
            // The first failing part ends the check, and its reason becomes that of the whole.
            if (op_ == Op::All && !h) return why = last, false;
            if (op_ == Op::Any && h) return true;
            if (op_ == Op::Not) return h ? (why = "the negated condition holds", false) : true;
        }
        if (op_ == Op::Any) return why = "none holds; last: " + last, false;
        return true;
    }

  private:
    Op op_;
    std::vector<std::unique_ptr<TourCondition>> parts_;
};

// Returns null so that a parser can set the message and leave in one statement.
std::unique_ptr<TourCondition> Fail(std::string& error, const std::string& path, const std::string& what) {
    error = path + ": " + what;
    return nullptr;
}

// A key with a non-string value counts as absent and leaves `out` alone. Parse then goes on to the
// next kind, so {"exists": 5} ends as an unknown condition.
bool GetString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

// The key tested first decides the kind. Words such as "equals", "near" and "within" belong to
// several kinds, so they are read only once the kind is known. `path` grows with each nested call,
// so a message can point to "steps[2].expect.all[0]".
std::unique_ptr<TourCondition> TourCondition::Parse(const json& j, const std::string& path,
                                                    std::string& error) {
    if (!j.is_object()) return Fail(error, path, "expected a condition object");
    std::string s;
    if (j.contains("field")) {
        std::string object, field = j["field"].is_string() ? j["field"].get<std::string>() : "";
        size_t dot = field.find('.');
        if (!GetString(j, "object", object) || dot == std::string::npos)
            return Fail(error, path, "a field condition needs \"object\" and \"field\": \"Type.field\"");
        // Split at the first dot: "Player_Controller._State" becomes type "Player_Controller" and
        // field "_State".
        std::string type = field.substr(0, dot), name = field.substr(dot + 1);
        if (j.contains("equals"))
            return std::make_unique<FieldCondition>(object, type, name, FieldCondition::Op::Equals,
                                                    j["equals"], 0);
        if (j.contains("differs"))
            return std::make_unique<FieldCondition>(object, type, name, FieldCondition::Op::Differs,
                                                    j["differs"], 0);
        if (j.contains("near")) {
            // A "within" that is not a number is treated like a missing one and gives the default.
            double within = j.contains("within") && j["within"].is_number() ? j["within"].get<double>() : 0.1;
            return std::make_unique<FieldCondition>(object, type, name, FieldCondition::Op::Near, j["near"],
                                                    within);
        }
        return Fail(error, path, "a field condition needs \"equals\", \"differs\" or \"near\"");
    }
    if (GetString(j, "exists", s)) return std::make_unique<ObjectCondition>(s, ObjectCondition::Op::Exists);
    if (GetString(j, "active", s)) return std::make_unique<ObjectCondition>(s, ObjectCondition::Op::Active);
    if (GetString(j, "seen", s)) return std::make_unique<ObjectCondition>(s, ObjectCondition::Op::Seen);
    if (GetString(j, "position", s)) {
        auto n = j.find("near");
        // Both elements are checked here because the conversion to float below would throw on
        // anything but a number.
        if (n == j.end() || !n->is_array() || n->size() != 2 || !(*n)[0].is_number() || !(*n)[1].is_number())
            return Fail(error, path, "a position condition needs \"near\": [x, y]");
        float within = j.contains("within") && j["within"].is_number() ? j["within"].get<float>() : 0.2f;
        return std::make_unique<PositionCondition>(s, Vector2{(*n)[0].get<float>(), (*n)[1].get<float>()},
                                                   within);
    }
    if (GetString(j, "state", s)) {
        std::string state;
        if (GetString(j, "equals", state)) return std::make_unique<StateCondition>(s, state, true);
        if (GetString(j, "differs", state)) return std::make_unique<StateCondition>(s, state, false);
        return Fail(error, path, "a state condition needs \"equals\" or \"differs\" with a state name");
    }
    if (GetString(j, "facing", s)) {
        std::string side;
        if (!GetString(j, "equals", side) || (side != "left" && side != "right"))
            return Fail(error, path, "a facing condition needs \"equals\": \"left\" or \"right\"");
        return std::make_unique<FacingCondition>(s, side == "left");
    }
    if (GetString(j, "scene", s)) return std::make_unique<SceneCondition>(s);
    if (GetString(j, "audible", s)) {
        if (!j.contains("near") || !j["near"].is_number())
            return Fail(error, path, "an audible condition needs \"near\": a volume");
        float within = j.contains("within") && j["within"].is_number() ? j["within"].get<float>() : 0.01f;
        return std::make_unique<AudibleCondition>(s, j["near"].get<float>(), within);
    }
    if (GetString(j, "clipStarted", s)) return std::make_unique<ClipCondition>(s);
    if (GetString(j, "log", s)) return std::make_unique<LogCondition>(s);
    // An object with both keys becomes an "all", and its "any" is never read.
    for (auto [key, op] : {std::pair{"all", Combined::Op::All}, {"any", Combined::Op::Any}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_array()) return Fail(error, path + "." + key, "expected an array of conditions");
        std::vector<std::unique_ptr<TourCondition>> parts;
        for (size_t i = 0; i < j[key].size(); ++i) {
            auto c = Parse(j[key][i], path + "." + key + "[" + std::to_string(i) + "]", error);
            // The nested call has already written `error` with the full path of the bad part, so
            // it is passed up unchanged.
            if (!c) return nullptr;
            parts.push_back(std::move(c));
        }
        return std::make_unique<Combined>(op, std::move(parts));
    }
    if (j.contains("not")) {
        auto c = Parse(j["not"], path + ".not", error);
        if (!c) return nullptr;
        std::vector<std::unique_ptr<TourCondition>> parts;
        parts.push_back(std::move(c));
        return std::make_unique<Combined>(Combined::Op::Not, std::move(parts));
    }
    return Fail(error, path, "unknown condition " + j.dump());
}

// Stopping first drops a listener left from an earlier tour; with two registered, each message
// would be stored twice. Both step times start at now, so nothing from before the tour counts as
// recent.
void TourRecord::Start() {
    Stop();
    R().lines.clear();
    R().listener = Log::AddListener([](const LogEntry& e) {
        std::lock_guard lk(R().mu);
        R().lines.push_back(e.message);
    });
    R().stepStart = R().previousStepStart = Clock::current->unscaledTime;
}

// May be called twice or without Start, since a zero listener is skipped. The collected lines stay
// readable until the next Start clears them.
void TourRecord::Stop() {
    if (R().listener) Log::RemoveListener(R().listener);
    R().listener = 0;
}

// The old start must be saved before it is overwritten. With steps begun at 5, 8 and 9 seconds,
// the third mark leaves 8 as the previous start and 9 as the current one. The time is unscaled, so
// it runs on while the game is slowed or paused.
void TourRecord::MarkStep() {
    R().previousStepStart = R().stepStart;
    R().stepStart = Clock::current->unscaledTime;
}
double TourRecord::stepStartTime() {
    return R().stepStart;
}
double TourRecord::previousStepStartTime() {
    return R().previousStepStart;
}

// Matches any part of a message, with case counting. The lock keeps the list from growing under
// the loop.
bool TourRecord::LogContains(const std::string& text) {
    std::lock_guard lk(R().mu);
    for (auto& l : R().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace dino
