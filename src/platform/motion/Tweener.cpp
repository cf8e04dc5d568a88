#include "platform/motion/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/Easing.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {

// A run whose end is due within this much progress counts as ended: clock sums of float frame
// deltas land a hair either side of an exact end time.
constexpr double kEndSlack = 1e-6;

EaseType EaseOf(TweenMethod m) {
    switch (m) {
        case TweenMethod::Linear:
            return EaseType::Linear;
        case TweenMethod::EaseIn:
            return EaseType::EaseInSine;
        case TweenMethod::EaseOut:
            return EaseType::EaseOutSine;
        case TweenMethod::EaseInOut:
            return EaseType::EaseInOutSine;
        case TweenMethod::BounceIn:
            return EaseType::EaseInBounce;
        case TweenMethod::BounceOut:
            return EaseType::EaseOutBounce;
    }
    return EaseType::Linear;
}

}  // namespace

double Tweener::Now() const {
    const Clock* c = Clock::current;
    if (!c) return 0;
    return ignoreTimeScale ? c->unscaledTime : c->time;
}

void Tweener::Sample(float f, bool isFinished) {
    float eased = EvaluateKeys(curve, Ease(EaseOf(method), f));
    OnUpdate(eased, isFinished);
}

void Tweener::OnEnable() {
    JoinTweenModule();
    BeginRun();
}

void Tweener::OnDisable() {
    LeaveTweenModule();
}

void Tweener::BeginRun() {
    double now = Now();
    // A tween paused during its delay keeps the rest of the delay when it resumes.
    double wait = fresh_ ? delay : std::max(0.0, runStart_ - lastStep_);
    if (fresh_) OnFreshRun();
    fresh_ = false;
    runFrom_ = progress_;
    runStart_ = now + wait;
    lastStep_ = now;
    shown_ = false;
}

double Tweener::ProgressAt(double now, bool& finished) const {
    finished = false;
    double u =
        duration > 0 ? runFrom_ + direction_ * (now - runStart_) / duration : (direction_ > 0 ? 1.0 : 0.0);
    if (style != TweenStyle::Once) return u;
    if (direction_ > 0 && u >= 1 - kEndSlack) {
        finished = true;
        return 1;
    }
    if (direction_ < 0 && u <= kEndSlack) {
        finished = true;
        return 0;
    }
    return std::clamp(u, 0.0, 1.0);
}

float Tweener::Wrap(double u) const {
    switch (style) {
        case TweenStyle::Once:
            return static_cast<float>(std::clamp(u, 0.0, 1.0));
        case TweenStyle::Loop:
            return static_cast<float>(u - std::floor(u));
        case TweenStyle::PingPong: {
            double m = u - 2 * std::floor(u / 2);
            return static_cast<float>(m <= 1 ? m : 2 - m);
        }
    }
    return 0;
}

float Tweener::factor() const {
    return Wrap(progress_);
}

void Tweener::Step() {
    double now = Now();
    lastStep_ = now;
    if (now < runStart_) return;
    bool finished = false;
    progress_ = ProgressAt(now, finished);
    shown_ = true;
    Sample(Wrap(progress_), finished);
    if (!finished) return;
    setEnabled(false);
    // Copied: a callback may Begin this tween again (which clears the list) or destroy it.
    auto callbacks = onFinished;
    for (auto& f : callbacks)
        if (f) f();
}

void Tweener::CatchUp() {
    // Only a run that has shown values continues to now; an unstarted one has nothing to say yet.
    if (!isActiveAndEnabled() || !shown_) return;
    double now = Now();
    bool finished = false;
    progress_ = ProgressAt(now, finished);
    Sample(Wrap(progress_), false);
}

void Tweener::ResetToBeginning() {
    fresh_ = true;
    progress_ = direction_ < 0 ? 1 : 0;
    OnFreshRun();
    Sample(Wrap(progress_), false);
    if (isActiveAndEnabled()) BeginRun();
}

void Tweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    if (!enabled())
        setEnabled(true);  // a live tween begins its run in OnEnable
    else if (isActiveAndEnabled())
        BeginRun();
}

void Tweener::Launch(float seconds) {
    duration = seconds;
    style = TweenStyle::Once;
    curve.clear();
    onFinished.clear();
    direction_ = 1;
    progress_ = 0;
    fresh_ = true;
    if (seconds <= 0) {
        progress_ = 1;
        Sample(1, true);
        setEnabled(false);
        return;
    }
    if (!enabled())
        setEnabled(true);
    else if (isActiveAndEnabled())
        BeginRun();
}

DINO_REGISTER(Tweener, Component) {
    t.Field("style", &Tweener::style);
    t.Field("method", &Tweener::method);
    t.Field("curve", &Tweener::curve);
    t.Field("duration", &Tweener::duration);
    t.Field("delay", &Tweener::delay);
    t.Field("ignoreTimeScale", &Tweener::ignoreTimeScale);
    t.Method("PlayForward", &Tweener::PlayForward);
    t.Method("PlayReverse", &Tweener::PlayReverse);
    t.Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

}  // namespace dino
