/*
 * Keeps the timing shared by all movements: delay, passes, looping and easing. Schedule sets the
 * start, Step works out the pass and the progress within it and hands both to the subclass's
 * Apply, and Resume moves the start after a pause. The position and rotation helpers pick world or
 * local space, so subclasses need not.
 */
#include "platform/motion/Movement.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
// Clock sums of float frame deltas land a hair either side of an exact end time.
constexpr double kEndSlack = 1e-6;
}  // namespace

Movement::Movement(float seconds, const MotionOptions& o, Channel channel)
    : seconds_(seconds),
      space_(o.space),
      ease_(o.ease),
      loop_(o.loop),
      delay_(o.delay),
      ignoreTimeScale_(o.ignoreTimeScale),
      channel_(channel),
      onComplete_(o.onComplete) {}

double Movement::Now() const {
    const Clock* c = Clock::current;
    if (!c) return 0;
    return ignoreTimeScale_ ? c->unscaledTime : c->time;
}

void Movement::Schedule(double now) {
    start_ = now + delay_;
    lastStep_ = now;
}

// Shifts the start by the time spent paused: last stepped at 10 and resumed at 15, it moves 5
// later, so elapsed time carries on unchanged.
void Movement::Resume(double now) {
    start_ += now - lastStep_;
    lastStep_ = now;
}

bool Movement::Step(Transform& t, double now) {
    lastStep_ = now;
    double elapsed = now - start_;
    if (elapsed < 0) return false;
    // Begin waits for the first step after the delay, so that start values are read then.
    if (!begun_) {
        begun_ = true;
        Begin(t);
    }
    long long pass = 0;
    double first = PassSeconds(0);
    double f = 1;
    bool done = false;
    // Elapsed is not negative here, so first is above the slack and the division is sound. A first
    // pass of no length goes straight to the branches below.
    if (elapsed < first - kEndSlack) {
        f = elapsed / first;
    } else if (loop_ == LoopType::None) {
        done = true;
    } else {
        double each = PassSeconds(1);
        if (each <= 0) return true;  // a pass of no length cannot repeat
        double rest = elapsed - first;
        // With first = 2, each = 3 and elapsed = 9, rest is 7, k is 2, pass is 3 and f is 1/3;
        // under PingPong that odd pass eases 2/3. Within the slack before first ends, rest is
        // negative and floor gives -1, which keeps pass at 0 and f near 1.
        long long k = static_cast<long long>(std::floor(rest / each));
        pass = 1 + k;
        f = (rest - static_cast<double>(k) * each) / each;
    }
    bool backward = loop_ == LoopType::PingPong && pass % 2 == 1;
    float x = static_cast<float>(f);
    Apply(t, pass, Ease(ease_, backward ? 1 - x : x), backward);
    return done;
}

Vector3 Movement::GetPosition(const Transform& t) const {
    return space_ == MotionSpace::World ? t.position() : t.localPosition();
}

void Movement::SetPosition(Transform& t, Vector3 p) const {
    if (space_ == MotionSpace::World)
        t.setPosition(p);
    else
        t.setLocalPosition(p);
}

Quaternion Movement::GetRotation(const Transform& t) const {
    return space_ == MotionSpace::World ? t.rotation() : t.localRotation();
}

void Movement::SetRotation(Transform& t, Quaternion q) const {
    if (space_ == MotionSpace::World)
        t.setRotation(q);
    else
        t.setLocalRotation(q);
}

}  // namespace dino
