#pragma once
#include <functional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/motion/MotionOptions.h"

namespace dino {

class Transform;

// One running motion of the motion library, owned by the object's MotionDriver.
//
// Its timing is a pure function of the clock: the motion starts `delay` seconds after it is
// scheduled and then runs pass after pass (one pass without looping); pass 0 may last longer than
// the others (a path's approach leg). Ping-pong passes of odd number run backwards through the same
// eased values. Pausing (the object made inactive) shifts the start by the time spent paused.
class Movement {
  public:
    // A motion of an absolute property replaces a running motion of the same one on its object;
    // relative motions (None) add up with everything else.
    enum class Channel { None, Position, Rotation };

    Movement(float seconds, const MotionOptions& options, Channel channel);
    virtual ~Movement() = default;
    Movement(const Movement&) = delete;
    Movement& operator=(const Movement&) = delete;

    // Clock seconds on this motion's clock (scaled, or real with ignoreTimeScale).
    double Now() const;
    void Schedule(double now);
    void Resume(double now);
    // Places the object for `now`; true once a motion that does not loop has ended.
    bool Step(Transform& t, double now);

    Channel channel() const { return channel_; }
    std::function<void()> TakeCallback() { return std::move(onComplete_); }

  protected:
    // Called on the first step after the delay: read start values here.
    virtual void Begin(Transform&) {}
    // Seconds of pass `pass` (0 or 1: all later passes last as long as pass 1).
    virtual double PassSeconds(int /*pass*/) const { return seconds_; }
    // Places the object at eased progress `e` of pass `pass`; `backward` on ping-pong returns.
    virtual void Apply(Transform& t, long long pass, float e, bool backward) = 0;

    Vector3 GetPosition(const Transform& t) const;
    void SetPosition(Transform& t, Vector3 p) const;
    Quaternion GetRotation(const Transform& t) const;
    void SetRotation(Transform& t, Quaternion q) const;

    const float seconds_;
    const MotionSpace space_;

  private:
    const EaseType ease_;
    const LoopType loop_;
    const float delay_;
    const bool ignoreTimeScale_;
    const Channel channel_;
    std::function<void()> onComplete_;
    double start_ = 0;
    double lastStep_ = 0;
    bool begun_ = false;
};

}  // namespace dino
