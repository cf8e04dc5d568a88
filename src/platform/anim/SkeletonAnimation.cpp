/*
 * Keeps time for named animations on numbered tracks, tells listeners when they start and
 * complete, and drives an Animator on the same object. SetAnimation replaces what a track plays,
 * AddAnimation queues an entry with a start time, and Update passes scaled frame time to the
 * tracks, where AdvanceTrack goes from entry to entry through Begin. Events go out through Fire,
 * whose listeners may change tracks or destroy the component. A track's serial changes whenever it
 * is restarted or cleared, which tells callers further up to stop working on it.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
// currentAnimation returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;
// Tracks are a small dense array; a wild index from a script must not allocate gigabytes.
constexpr int kMaxTracks = 16;

bool ValidTrack(int track, const SceneObject& obj) {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Warning("SkeletonAnimation on '" + obj.path() + "': track " + std::to_string(track) +
                 " is outside 0.." + std::to_string(kMaxTracks - 1) + "; ignored");
    return false;
}
}  // namespace

void SkeletonAnimation::Start() {
    // A request made before Start, on whichever track, wins over the animation named in the
    // fields.
    if (!requested_ && !animationName.empty()) SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime() * std::max(timeScale, 0.f));
}

// Gives -1 for an unknown name, which MakeEntry refuses; a known name with a missing or negative
// length gives 0 and still plays.
float SkeletonAnimation::DurationOf(std::string_view name) const {
    auto it = std::find(animationNames.begin(), animationNames.end(), name);
    if (it == animationNames.end()) return -1;
    const size_t i = static_cast<size_t>(it - animationNames.begin());
    if (i >= animationDurations.size()) return 0;
    return std::max(animationDurations[i], 0.f);
}

bool SkeletonAnimation::MakeEntry(std::string_view name, bool loopIt, Entry& out) {
    if (animationDurations.size() != animationNames.size() && !warnedLists_) {
        warnedLists_ = true;
        Log::Warning("SkeletonAnimation on '" + gameObject().path() +
                     "': " + std::to_string(animationNames.size()) + " animationNames but " +
                     std::to_string(animationDurations.size()) +
                     " animationDurations; an animation without a length lasts 0 s");
    }
    const float duration = DurationOf(name);
    if (duration < 0) {
        Log::Warning("SkeletonAnimation on '" + gameObject().path() + "': no animation \"" +
                     std::string(name) + "\" in animationNames; nothing played");
        return false;
    }
    out = Entry{std::string(name), duration, loopIt};
    return true;
}

// Growing the vector may move the tracks, so references taken earlier must not be used afterwards.
// The index must have passed ValidTrack.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

const SkeletonAnimation::Track* SkeletonAnimation::FindTrack(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<size_t>(track)];
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
    Entry e;
    if (!ValidTrack(track, gameObject()) || !MakeEntry(name, loopIt, e)) return false;
    requested_ = true;
    Track& t = TrackAt(track);
    // Emptied before Begin, so that entries a Start listener queues are kept. Nothing after Begin
    // touches the component, as a listener may have destroyed it.
    t.queue.clear();
    t.idle = 0;
    Begin(track, std::move(e));
    return true;
}

// The result is a time on the previous entry's own clock. A positive delay counts from that
// entry's start, zero or less from its end: after a 2 s entry, 0.5 gives 0.5 and -0.5 gives 1.5.
float SkeletonAnimation::QueuedStart(const Track& t, float delay) const {
    if (delay > 0) return delay;
    const Entry* prev = !t.queue.empty() ? &t.queue.back() : t.playing ? &t.current : nullptr;
    if (!prev) return 0;
    float end = prev->duration;
    // A 2 s loop at 5 s is in its third pass, so it ends at 2 * (1 + 2) = 6 s.
    if (prev == &t.current) {
        // Already under way: a loop ends with its current pass; a finished one ends now.
        end = prev->loop && prev->duration > 0
                  ? prev->duration * (1 + std::floor(prev->time / prev->duration))
                  : std::max(prev->duration, prev->time);
    }
    return std::max(end + delay, 0.f);
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
    Entry e;
    if (!ValidTrack(track, gameObject()) || !MakeEntry(name, loopIt, e)) return false;
    requested_ = true;
    Track& t = TrackAt(track);
    e.startAt = QueuedStart(t, delay);
    // The wait of a silent track counts from its first queued entry; a second one must not restart
    // it.
    if (!t.playing && t.queue.empty()) t.idle = 0;
    t.queue.push_back(std::move(e));
    return true;
}

// The slot stays in tracks_, so an AdvanceTrack under way can still index it and sees the new
// serial. No event is fired, and the Animator is not told.
void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.playing = false;
    t.current = Entry{};
    t.queue.clear();
    t.idle = 0;
    ++t.serial;
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

const std::string& SkeletonAnimation::currentAnimation(int track) const {
    const Track* t = FindTrack(track);
    return t && t->playing ? t->current.name : kNone;
}

float SkeletonAnimation::trackTime(int track) const {
    const Track* t = FindTrack(track);
    return t && t->playing ? t->current.time : 0.f;
}

bool SkeletonAnimation::IsLooping(int track) const {
    const Track* t = FindTrack(track);
    return t && t->playing && t->current.loop;
}

// The size is read again on each turn, so a track added by a listener is advanced in the same
// frame.
void SkeletonAnimation::Advance(float dt) {
    Ref<SkeletonAnimation> self(this);
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        AdvanceTrack(i, dt);
        if (!self) return;
    }
}

// False once a listener has restarted or cleared this track or destroyed the component; the rest
// of the frame is then dropped for this track.
bool SkeletonAnimation::AdvanceTrack(int track, float dt) {
    const size_t k = static_cast<size_t>(track);
    if (!tracks_[k].playing) {
        Track& t = tracks_[k];
        if (t.queue.empty()) return true;
        t.idle += dt;
        if (t.idle < t.queue.front().startAt) return true;
        // The overshoot goes to the new entry: with a start at 0.5 s and idle at 0.52 s, it begins
        // 0.02 s in.
        dt = t.idle - t.queue.front().startAt;
        Entry next = std::move(t.queue.front());
        t.queue.pop_front();
        t.idle = 0;
        if (!Begin(track, std::move(next))) return false;
    }
    // Each pass of this loop plays one entry from its (already advanced) time on; an entry that
    // ends inside the frame hands the rest of the frame to the next one. Listeners may grow
    // tracks_, so the entry is looked up again after every event.
    auto cur = [this, k]() -> Entry& { return tracks_[k].current; };
    for (;;) {
        cur().time += dt;
        const float nextAt = tracks_[k].queue.empty() ? INFINITY : tracks_[k].queue.front().startAt;
        const float limit = std::min(cur().time, nextAt);
        const int passesBefore = cur().passes;
        // A non-looping entry completes once, a loop once per pass; a loop of length 0 never does,
        // or this would spin forever. The limit holds back passes that end after the next entry
        // takes over: a 1 s loop at 2.5 s with the next due at 2 s completes passes 1 and 2, and
        // the next entry gets 0.5 s.
        auto due = [&] {
            const Entry& c = cur();
            return (c.loop ? c.duration > 0 : c.passes == 0) && (c.passes + 1) * c.duration <= limit;
        };
        while (due()) {
            ++cur().passes;
            // Copied because a listener may replace the entry or move tracks_ while the name is
            // still being passed on.
            const std::string name = cur().name;
            if (!Fire(EventKind::Complete, track, name)) return false;
        }
        if (cur().time < nextAt) {
            // Several passes ending within one frame restart the Animator once.
            if (cur().loop && cur().passes != passesBefore) DriveAnimator(cur().name);  // the next pass
            return true;
        }
        dt = cur().time - nextAt;
        Entry next = std::move(tracks_[k].queue.front());
        tracks_[k].queue.pop_front();
        if (!Begin(track, std::move(next))) return false;
    }
}

bool SkeletonAnimation::Begin(int track, Entry entry) {
    Track& t = tracks_[static_cast<size_t>(track)];
    entry.time = 0;
    entry.passes = 0;
    t.current = std::move(entry);
    t.playing = true;
    // Raised before Fire notes the serial, so this call's own Start event does not count as a
    // change, while an outer Fire on the same track notices it.
    ++t.serial;
    const std::string name = t.current.name;
    DriveAnimator(name);
    return Fire(EventKind::Start, track, name);
}

// True when the track still plays the same entry afterwards. A restart by one listener does not
// keep the others from hearing the event; destroying the component does.
bool SkeletonAnimation::Fire(EventKind kind, int track, const std::string& name) {
    Ref<SkeletonAnimation> self(this);
    const uint32_t serial = tracks_[static_cast<size_t>(track)].serial;
    const std::vector<Listener> listeners = listeners_;  // a listener may add listeners
    for (const Listener& l : listeners) {
        l(kind, track, name);
        if (!self) return false;
    }
    return tracks_[static_cast<size_t>(track)].serial == serial;
}

// The two-argument Play restarts a state that is already current, which a repeated animation or a
// new loop pass needs.
void SkeletonAnimation::DriveAnimator(const std::string& name) {
    if (auto* a = gameObject().GetComponent<Animator>()) a->Play(name, 0.f);
}

DINO_REGISTER(SkeletonAnimation, Script) {
    t.Field("animationNames", &SkeletonAnimation::animationNames);
    t.Field("animationDurations", &SkeletonAnimation::animationDurations);
    t.Field("animationName", &SkeletonAnimation::animationName);
    t.Field("loop", &SkeletonAnimation::loop);
    t.Field("timeScale", &SkeletonAnimation::timeScale);
    t.Method("ClearTracks", &SkeletonAnimation::ClearTracks);
}

}  // namespace dino
