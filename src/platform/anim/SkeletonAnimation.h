#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Script.h"

namespace dino {

// A stand-in for a skeletal animation runtime: named animations with a length each, played on
// numbered tracks, with a queue per track. There are no bones; the picture comes from an Animator
// on the same object, whose state of the same name is started whenever an animation starts (and
// restarted at each pass of a looping one), so a character drawn with sprites plays along.
//
// The animations are the parallel lists `animationNames` and `animationDurations` (seconds). Time
// is the frame's scaled time times `timeScale`, advanced in the per-frame step.
class SkeletonAnimation final : public Script {
    DINO_COMPONENT(SkeletonAnimation)
  public:
    enum class EventKind { Start, Complete };
    // Complete: a non-looping animation reached its end, or a looping one finished a pass.
    using Listener = std::function<void(EventKind kind, int track, const std::string& animation)>;

    std::vector<std::string> animationNames;
    std::vector<float> animationDurations;
    // Played on track 0 at the start step, when set and nothing was asked for before.
    std::string animationName;
    bool loop = false;
    float timeScale = 1;

    // Plays `name` on `track` now, dropping what was queued there. An unknown name changes nothing
    // and logs a warning; returns whether it started.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the track's last animation. delay > 0: seconds after that animation's
    // start; delay <= 0: at its end (a looping one: the end of its current pass) plus `delay`.
    // On an empty track it starts after `delay` seconds. False for an unknown name, as above.
    bool AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    // "" while the track plays nothing (a finished non-looping animation stays current).
    const std::string& currentAnimation(int track) const;
    // Seconds into the current animation of the track; 0 when there is none.
    float trackTime(int track) const;
    bool IsLooping(int track) const;

    // Listeners may set animations, destroy the object or anything else.
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // The per-frame step, by `dt` seconds of animation time (already scaled).
    void Advance(float dt);
    // Seconds of the named animation, or a negative number when it is not in the lists.
    float DurationOf(std::string_view name) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Entry {
        std::string name;
        float duration = 0;
        bool loop = false;
        float time = 0;     // seconds since it became current
        float startAt = 0;  // queued: seconds after the previous entry's start
        int passes = 0;     // Complete events fired
    };
    struct Track {
        bool playing = false;
        Entry current;
        float idle = 0;  // seconds the track has been empty while something waits in the queue
        std::deque<Entry> queue;
        uint32_t serial = 0;  // counts changes, so listeners that change the track are noticed
    };

    Track& TrackAt(int track);
    const Track* FindTrack(int track) const;
    bool MakeEntry(std::string_view name, bool loop, Entry& out);
    float QueuedStart(const Track& t, float delay) const;
    // False when a listener changed the track or destroyed this component.
    bool AdvanceTrack(int track, float dt);
    bool Begin(int track, Entry entry);
    bool Fire(EventKind kind, int track, const std::string& name);
    void DriveAnimator(const std::string& name);

    std::vector<Track> tracks_;
    std::vector<Listener> listeners_;
    bool requested_ = false;  // an animation was asked for before the start step
    bool warnedLists_ = false;
};

}  // namespace dino
