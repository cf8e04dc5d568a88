/*
 * Turns one state's steps into the key curves and events of a clip. Steps are first laid, in their
 * given order, onto one Channels record per part, created when a step first names that part. The
 * loose parts' follow-through is then simulated from the figure's finished motion, so it has to
 * come after the steps. Last, the flagged channels are sampled on one shared time grid and reduced
 * to keys, while switches such as sprites and sorting orders become stepped keys. The grid
 * includes the step boundaries gathered in breaks_, so it can be built only once the steps are
 * applied.
 */
#include "animsrc/StateBaker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "animsrc/FollowThrough.h"
#include "animsrc/KeyReducer.h"
#include "animsrc/Segments.h"
#include "animsrc/SourceError.h"

namespace dino::animsrc {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Kind = Step::Kind;

// Flat at both ends, so ramps built from it join a constant without a kink. The clamp lets callers
// pass values past the ends: 0.25 gives 0.15625, 1.7 gives 1.
double Smoothstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// A squash (amount < 0) or stretch of the height, the width the other way so the area holds.
struct Pulse {
    // `peak` is the fraction of the duration at which the full amount is reached. `anchor` is the
    // distance from the part's position down to the point that stays put, as a share of the part's
    // height.
    double start, duration, amount, peak, anchor;

    double Factor(double t) const {
        const double s = (t - start) / duration;
        if (s <= 0 || s >= 1) return 1;
        // Rises to 1 at `peak`, then falls back to 0. With amount -0.12 and peak 0.75 the factor
        // reaches 0.88 three quarters of the way through. Since s lies strictly between 0 and 1
        // here, a peak of exactly 0 or 1 still divides by 1.
        const double w = s < peak ? Smoothstep(s / peak) : 1 - Smoothstep((s - peak) / (1 - peak));
        return 1 + amount * w;
    }
};

// A sine wave under a fading envelope. `phase` counts in whole periods, so 0.25 begins at the
// crest; `decay` is a time constant in the same unit as `duration`, and 0 turns the decay off.
struct Swing {
    double start, duration, amplitude, period, phase, decay;
    bool onY;

    double At(double t) const {
        const double s = t - start;
        if (s <= 0 || s >= duration) return 0;
        // The ramps follow the period but take at most a quarter of the duration each, so they
        // can't overlap. Period 0.4 over duration 2 gives 0.1 in and 0.2 out; over duration 0.4
        // both are 0.1.
        const double in = std::min(period / 4, duration / 4), out = std::min(period / 2, duration / 4);
        double env = Smoothstep(s / in) * Smoothstep((duration - s) / out);
        if (decay > 0) env *= std::exp(-s / decay);
        return amplitude * env * std::sin(2 * kPi * (s / period + phase));
    }
};

using Events = std::vector<std::pair<double, std::string>>;

// What the steps have laid on one part, plus the formulas that combine it into final position,
// angle and scale at a time t.
struct Channels {
    // The double's poses are relative to its natural size (scale 1), whatever size its template
    // starts it at; every other part's are relative to its template scale.
    Channels(const RigPart& r, bool figure)
        : rest(&r),
          width(figure ? 1 : std::abs(r.sx)),
          height(figure ? (r.sy < 0 ? -1 : 1) : r.sy),
          x(r.x),
          y(r.y),
          psx(1),
          psy(1),
          face(r.sx < 0 ? -1 : 1),
          alpha(r.alpha) {}

    // Points at the rig's own entry, so the choreography must outlive this record.
    const RigPart* rest;
    // The width has lost its sign, which lives in `face` so that a turn can blend through zero: a
    // template scale of -0.8 becomes width 0.8 and face -1. The height keeps its sign.
    double width, height;
    Segments x, y;                    // where the part is (moves)
    Segments px, py, prot, psx, psy;  // the pose on top
    Segments face, alpha;
    std::vector<Pulse> pulses;
    std::vector<Swing> swings;
    std::vector<double> follow;
    Events sprite, enabled, active, order;
    // Each flag makes Emit sample the matching properties. A step that writes a channel without
    // setting its flag would have no effect on the clip.
    bool placed = false, turned = false, scaled = false, faded = false;

    // Overlapping pulses multiply: 0.88 and 1.09 together give 0.9592.
    double Squash(double t) const {
        double f = 1;
        for (const Pulse& p : pulses) f *= p.Factor(t);
        return f;
    }
    // The height before squashing. The absolute value keeps the anchor shift in Y pointing the
    // same way for a part that is flipped upside down.
    double Size(double t) const { return std::abs(height) * psy.At(t); }
    double SwingAt(double t, bool onY) const {
        double v = 0;
        for (const Swing& s : swings)
            if (s.onY == onY) v += s.At(t);
        return v;
    }
    double X(double t) const { return x.At(t) + px.At(t); }
    double Y(double t) const {
        double v = y.At(t) + py.At(t) + SwingAt(t, true);
        // Shifts the part so that its anchor point stays where it was. With anchor 0.5, size 2 and
        // factor 0.84 the part sinks by 0.16: the anchor was 1 below it and is now 0.84 below, at
        // the same height.
        for (const Pulse& p : pulses) v += p.anchor * Size(t) * (p.Factor(t) - 1);
        return v;
    }
    double Angle(double t) const {
        return rest->rot + prot.At(t) + SwingAt(t, false) + FollowThrough::At(follow, t);
    }
    // Divides by the squash that ScaleY multiplies with, so a factor of 0.8 widens the part by
    // 1.25. The factor must stay above 0.
    double ScaleX(double t) const { return width * face.At(t) * psx.At(t) / Squash(t); }
    double ScaleY(double t) const { return height * psy.At(t) * Squash(t); }
};

// Serves a single Run, as channels_ and breaks_ accumulate and are not cleared.
class Baker {
  public:
    Baker(const Choreography& c, const State& s) : c_(c), s_(s) {}

    BakedClip Run() {
        for (const Step& st : s_.steps) Apply(st);
        Follow();
        BakedClip clip;
        clip.path = s_.clip;
        clip.length = s_.length;
        clip.loop = s_.loop;
        std::vector<double> times = Times();
        // Walks the rig rather than the map, so curves come out in the rig's part order. Parts
        // that no step touched have no channels and are skipped.
        for (const RigPart& part : c_.rig.parts()) {
            auto it = channels_.find(part.path);
            if (it != channels_.end()) Emit(it->second, times, clip);
        }
        for (const Step& st : s_.steps)
            if (st.kind == Kind::Event) clip.events.push_back({st.start, st.method, st.argKind, st.argText});
        return clip;
    }

  private:
    // The path must exist in the rig, because the result of Find is dereferenced unchecked. The
    // returned reference stays valid when further parts are added, since map nodes don't move;
    // Follow relies on this.
    Channels& Of(const std::string& path) {
        auto it = channels_.find(path);
        if (it == channels_.end())
            it = channels_.emplace(path, Channels(*c_.rig.Find(path), path == c_.rig.figure())).first;
        return it->second;
    }

    void Mark(double start, double duration) {
        breaks_.insert(start);
        breaks_.insert(std::min(s_.length, start + duration));
    }

    // Fits a pulse into the state: it may not start before 0 or run past the end.
    void AddPulse(Channels& ch, double start, double duration, double amount, double peak, double anchor) {
        const double a = std::max(0.0, start), b = std::min(s_.length, start + duration);
        // Also catches pulses lying wholly outside the state, whose length comes out negative, and
        // keeps Factor from dividing by zero.
        if (b - a < 0.04) return;
        ch.pulses.push_back({a, b - a, amount, peak, anchor});
        // The part counts as placed too, because an anchored pulse shifts its Y.
        ch.scaled = ch.placed = true;
        Mark(a, b - a);
    }

    // The figure is squashed about its feet, any other part about its own position.
    double DefaultAnchor(const std::string& path) const { return path == c_.rig.figure() ? c_.feet : 0; }

    void Apply(const Step& st) {
        Mark(st.start, st.duration);
        switch (st.kind) {
            case Kind::Pose:
                return ApplyPose(st);
            case Kind::Move:
                return ApplyMove(st);
            case Kind::Squash:
                for (const std::string& p : st.parts)
                    AddPulse(Of(p), st.start, st.duration, st.amount, st.peak,
                             st.anchor >= 0 ? st.anchor : DefaultAnchor(p));
                return;
            case Kind::Swing:
                for (size_t i = 0; i < st.parts.size(); ++i) {
                    Channels& ch = Of(st.parts[i]);
                    // `phases` runs parallel to `parts` and needs an entry for each of them.
                    ch.swings.push_back(
                        {st.start, st.duration, st.amount, st.period, st.phases[i], st.decay, st.onY});
                    (st.onY ? ch.placed : ch.turned) = true;
                }
                return;
            case Kind::Swap:
                return ApplySwap(st);
            case Kind::Order:
                return ApplyOrder(st);
            case Kind::Show:
            case Kind::Hide:
                return ApplyShow(st);
            case Kind::Fade:
                for (const std::string& p : st.parts) {
                    Channels& ch = Of(p);
                    if (!ch.rest->hasRenderer)
                        throw SourceError(st.where + "\"" + p + "\" has no picture to fade");
                    ch.alpha.Blend(st.start, st.duration, st.ease, st.value);
                    ch.faded = true;
                }
                return;
            case Kind::Face: {
                Channels& ch = Of(st.parts[0]);
                ch.face.Blend(st.start, st.duration, st.ease, st.value);
                // Facing is a factor of ScaleX, so a turn shows up in the scale curves.
                ch.scaled = true;
                return;
            }
            case Kind::Event:
                return;
        }
    }

    void ApplyPose(const Step& st) {
        if (st.parts.empty() && !st.rest && st.pose.empty()) return;  // a hold
        Pose pose = st.pose;
        // A rest step sends every part touched so far back to the default pose, overriding what
        // the step lists for it. Places set by moves, facing and alpha stay as they are.
        if (st.rest)
            for (auto& [path, ch] : channels_) pose[path] = PartPose{};
        for (auto& [path, pp] : pose) {
            Channels& ch = Of(path);
            ch.px.Blend(st.start, st.duration, st.ease, pp.x);
            ch.py.Blend(st.start, st.duration, st.ease, pp.y);
            ch.prot.Blend(st.start, st.duration, st.ease, pp.rot);
            ch.psx.Blend(st.start, st.duration, st.ease, pp.sx);
            ch.psy.Blend(st.start, st.duration, st.ease, pp.sy);
            ch.placed = ch.turned = ch.scaled = true;
        }
    }

    void ApplyMove(const Step& st) {
        Channels& ch = Of(st.parts[0]);
        // Reads where earlier moves have brought the part by this step's start, so moves of one
        // part must be applied in order of time. Pose offsets and swings are not included; they
        // stay on top.
        const Point from{ch.x.At(st.start), ch.y.At(st.start)};
        Point to = *st.to;
        // A value of 1 makes the target relative: from (2, 1), a target of (3, 0) leads to (5, 1).
        if (st.value == 1) to = {from.x + to.x, from.y + to.y};
        std::vector<Point> ctrl{from};
        ctrl.insert(ctrl.end(), st.via.begin(), st.via.end());
        ctrl.push_back(to);
        const double arc = st.arc;
        // A Bézier through the control points (a straight line without any); an arc adds a
        // parabola's height to the line, so with linear easing the hop is a thrown ball's.
        auto along = [ctrl, arc](double u, bool wantY) {
            // Works on a copy, since each round overwrites the points with blends of neighbours
            // until p[0] is the point on the curve.
            std::vector<Point> p = ctrl;
            for (size_t n = p.size() - 1; n > 0; --n)
                for (size_t i = 0; i < n; ++i)
                    p[i] = {p[i].x + (p[i + 1].x - p[i].x) * u, p[i].y + (p[i + 1].y - p[i].y) * u};
            // The arc term is zero at both ends and equals `arc` halfway: an arc of 1.2 adds 0.9
            // at u = 0.25.
            return wantY ? p[0].y + 4 * arc * u * (1 - u) : p[0].x;
        };
        // The captures are by value because the channel calls the function long after this method
        // has returned.
        ch.x.Add(st.start, st.duration, st.ease, [along](double u) { return along(u, false); });
        ch.y.Add(st.start, st.duration, st.ease, [along](double u) { return along(u, true); });
        ch.placed = true;
        if (st.autoSquash <= 0 || arc <= 0) return;
        // A hop crouches before it leaves, stretches as it rises and squashes where it lands.
        const double k = st.autoSquash, anchor = DefaultAnchor(st.parts[0]), end = st.start + st.duration;
        // The crouch runs from 0.14 before take-off to 0.02 after it. A hop at 0.1 has it cut to
        // 0..0.12 by AddPulse; a hop before 0.08 gets none.
        if (st.start >= 0.08) AddPulse(ch, st.start - 0.14, 0.16, -0.12 * k, 0.75, anchor);
        AddPulse(ch, st.start, 0.45 * st.duration, 0.09 * k, 0.35, anchor);
        // Starts just before touchdown. If the state ends with the hop, 0.02 is left and AddPulse
        // drops the pulse.
        AddPulse(ch, end - 0.02, 0.24, -0.16 * k, 0.3, anchor);
    }

    void ApplySwap(const Step& st) {
        Channels& ch = Of(st.parts[0]);
        if (!ch.rest->hasRenderer)
            throw SourceError(st.where + "\"" + ch.rest->path + "\" has no picture to swap");
        std::string sprite = st.sprite;
        // A bare name is looked up beside the part's template sprite: "blink" on a part showing
        // "a/b/idle" becomes "a/b/blink".
        if (sprite.find('/') == std::string::npos) {
            const size_t slash = ch.rest->sprite.rfind('/');
            sprite = (slash == std::string::npos ? "" : ch.rest->sprite.substr(0, slash + 1)) + sprite;
        }
        ch.sprite.emplace_back(st.start, "\"" + sprite + "\"");
    }

    void ApplyOrder(const Step& st) {
        const RigPart& part = *c_.rig.Find(st.parts[0]);
        // Both forms are reckoned from the template's order, not from an earlier Order step, so
        // two relative steps of 2 don't add up to 4. For an absolute 8 on a part at 5 the delta is
        // 3.
        const int delta = st.value == 1 ? st.order : st.order - part.order;
        const bool whole = part.path == c_.rig.figure();
        if (!whole && !part.hasRenderer)
            throw SourceError(st.where + "\"" + part.path + "\" has no picture to sort");
        // The whole double keeps its parts' layering: every order moves by the same step.
        for (const RigPart& p : c_.rig.parts()) {
            if (!p.hasRenderer || (whole ? !c_.rig.InFigure(p) : p.path != part.path)) continue;
            Of(p.path).order.emplace_back(st.start, std::to_string(p.order + delta));
        }
    }

    void ApplyShow(const Step& st) {
        for (const std::string& p : st.parts) {
            Channels& ch = Of(p);
            const std::string value = st.kind == Kind::Show ? "true" : "false";
            if (st.object) {
                ch.active.emplace_back(st.start, value);
            } else {
                if (!ch.rest->hasRenderer)
                    throw SourceError(st.where + "\"" + p +
                                      "\" has no picture; \"object\": true shows or hides it whole");
                ch.enabled.emplace_back(st.start, value);
            }
        }
    }

    void Follow() {
        auto root = channels_.find(c_.rig.figure());
        // A figure without channels doesn't move, so nothing can trail behind it.
        if (root == channels_.end()) return;
        const Channels& body = root->second;
        FollowThrough::Body b{[&](double t) { return body.Y(t); }, [&](double t) { return body.Angle(t); },
                              [&](double t) { return body.face.At(t); }};
        for (auto& [path, lag] : s_.follow) {
            if (lag <= 0) continue;
            const RigPart* part = c_.rig.Find(path);
            Channels& ch = Of(path);
            // The sign depends on which side of the origin the part sits in the template, so parts
            // on opposite sides get opposite directions.
            ch.follow = FollowThrough::Simulate(b, s_.length, part->x < 0 ? 1 : -1, lag);
            ch.turned = true;
        }
    }

    std::vector<double> Times() const {
        std::set<double> all(breaks_.begin(), breaks_.end());
        // The small subtraction keeps a rounding error from adding a frame when the length is a
        // whole number of frames.
        const int n = static_cast<int>(std::ceil(s_.length * StateBaker::kRate - 1e-9));
        for (int i = 0; i <= n; ++i) all.insert(std::min(s_.length, i / StateBaker::kRate));
        all.insert(0);
        all.insert(s_.length);
        std::vector<double> out;
        // Drops a time within a millisecond of the one before, so a step start at 0.1004 yields to
        // the frame at 0.1.
        for (double t : all)
            if (t >= 0 && t <= s_.length + 1e-9 && (out.empty() || t - out.back() > 1e-3)) out.push_back(t);
        // That thinning can drop the end itself: with length 1.0005 the last kept time is 1.0,
        // which moves to 1.0005 here so the clip is sampled at its exact end.
        if (out.back() < s_.length) out.back() = s_.length;
        return out;
    }

    template <class Fn>
    void Continuous(const std::vector<double>& times, const std::string& path, const char* property,
                    double rest, double tolerance, Fn&& value, BakedClip& clip) {
        std::vector<KeyReducer::Sample> samples;
        for (double t : times) samples.push_back({t, value(t)});
        std::vector<BakedKey> keys = KeyReducer::Reduce(samples, tolerance);
        // A single key at the rest value adds nothing to the template. A constant away from rest
        // keeps its key.
        if (keys.size() == 1 && std::abs(keys[0].value - rest) <= tolerance) return;
        clip.curves.push_back({path, property, std::move(keys)});
    }

    void Discrete(const std::string& path, const char* property, const std::string& rest, Events events,
                  BakedClip& clip) {
        if (events.empty()) return;
        // Stability matters: of two steps starting together, the later one in the source wins
        // below.
        std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.first < b.first; });
        BakedCurve curve{path, property, {}};
        // The opening key holds the template's value until the first event.
        curve.keys.push_back({0, 0, rest, Interp::Step});
        for (auto& [t, v] : events) {
            // An event at the time of the last key replaces its text, and a repeated value adds no
            // key. With rest "true", events "false" at 0, "false" at 0.5 and "true" at 1 give two
            // keys: "false" at 0 and "true" at 1.
            if (curve.keys.back().time >= t - 1e-6)
                curve.keys.back().text = v;
            else if (curve.keys.back().text != v)
                curve.keys.push_back({t, 0, v, Interp::Step});
        }
        clip.curves.push_back(std::move(curve));
    }

    void Emit(const Channels& ch, const std::vector<double>& times, BakedClip& clip) {
        const RigPart& r = *ch.rest;
        const std::string& p = r.path;
        if (ch.placed) {
            Continuous(
                times, p, "localPosition.x", r.x, 0.0015, [&](double t) { return ch.X(t); }, clip);
            Continuous(
                times, p, "localPosition.y", r.y, 0.0015, [&](double t) { return ch.Y(t); }, clip);
        }
        if (ch.turned)
            Continuous(
                times, p, "localEulerAngles.z", r.rot, 0.1, [&](double t) { return ch.Angle(t); }, clip);
        // Compared with the template's scale, even for the figure. If its template starts at 0.5,
        // a curve constant at the natural 1 is not at rest and is kept.
        if (ch.scaled) {
            Continuous(
                times, p, "localScale.x", r.sx, 0.0015, [&](double t) { return ch.ScaleX(t); }, clip);
            Continuous(
                times, p, "localScale.y", r.sy, 0.0015, [&](double t) { return ch.ScaleY(t); }, clip);
        }
        if (ch.faded)
            Continuous(
                times, p, "SpriteRenderer.color.a", r.alpha, 0.003, [&](double t) { return ch.alpha.At(t); },
                clip);
        Discrete(p, "active", r.active ? "true" : "false", ch.active, clip);
        Discrete(p, "SpriteRenderer.enabled", r.enabled ? "true" : "false", ch.enabled, clip);
        Discrete(p, "SpriteRenderer.sprite", "\"" + r.sprite + "\"", ch.sprite, clip);
        Discrete(p, "SpriteRenderer.sortingOrder", std::to_string(r.order), ch.order, clip);
    }

    const Choreography& c_;
    const State& s_;
    std::map<std::string, Channels> channels_;
    std::set<double> breaks_;
};

}  // namespace

BakedClip StateBaker::Bake(const Choreography& c, const State& s) {
    return Baker(c, s).Run();
}

}  // namespace dino::animsrc
