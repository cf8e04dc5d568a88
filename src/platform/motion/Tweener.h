#pragma once
#include <functional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/motion/Steppable.h"
#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

enum class TweenStyle { Once, Loop, PingPong };
// Once: from -> to, then the tween disables itself and calls onFinished.
// Loop: from -> to, jump back, again, forever. PingPong: from -> to -> from ..., forever.
DINO_ENUM(TweenStyle, Once, Loop, PingPong);

enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
DINO_ENUM(TweenMethod, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut);

// Base of the UI toolkit's tweens: one value of one object animated from `from` to `to`.
//
// The value at clock time t is a pure function of when the current run started, the progress it
// started from, `duration`, `style` and the easing: nothing accumulates frame by frame, so a tween
// lands exactly on `to` and two runs of the same frames give the same values.
//
// Life: a tween runs while it is enabled on an active object. Its first run starts when it is first
// enabled (after `delay`); disabling it, or deactivating its object, freezes it where it is, and
// enabling it again resumes from there (a pulsing hint button is switched on and off this way).
// A Once tween that reaches its end disables itself, then calls onFinished.
//
// Time: scaled game time, or real time with `ignoreTimeScale` (a time scale of 0 freezes the
// former only).
class Tweener : public Component, public Steppable {
    DINO_COMPONENT(Tweener)

  public:
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    // Optional keyed curve applied after `method`: keys (progress, value), e.g. [0,0] [0.5,1] [1,0]
    // for there and back within one run. Empty: straight through.
    std::vector<Vector2> curve;
    float duration = 1;  // seconds per run
    float delay = 0;     // seconds before a fresh run starts moving
    bool ignoreTimeScale = false;
    // Called each time a Once tween reaches its end (after it has disabled itself). A callback may
    // start this tween again or destroy its object.
    std::vector<std::function<void()>> onFinished;

    // Applies the value for `factor` (0 = from, 1 = to) through the easing. Changes no timing.
    void Sample(float factor, bool isFinished = false);
    // Back to the start of the current direction (from when forward, to when reversed), shown at
    // once; a live tween then starts a fresh run (with the delay).
    void ResetToBeginning();
    // Runs toward `to` (forward) or toward `from` (reverse) from where the tween stands, enabling it.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void Toggle() { Play(direction_ < 0); }

    // Where the tween stands, 0..1 before easing, and which way it runs.
    float factor() const;
    bool forward() const { return direction_ > 0; }

    void Step() override;

  protected:
    Tweener() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Writes the value for eased progress `f` (0 = from, 1 = to; beyond for overshooting curves).
    virtual void OnUpdate(float f, bool isFinished) = 0;
    // A fresh run is about to start (first enable, Begin, ResetToBeginning): drop cached bindings.
    virtual void OnFreshRun() {}

    // For Begin: the tween of type T on `go` (added when it has none). One that is running is
    // first brought up to the current time, so that a run due to end by now lands on its end.
    template <class T>
    static T* Prepare(SceneObject& go) {
        T* t = go.GetComponent<T>();
        if (t)
            t->CatchUp();
        else
            t = go.AddComponent<T>();
        return t;
    }
    // For Begin, after from and to are set: a plain one-shot over `seconds` from the start (style
    // Once, forward, no keyed curve, no callbacks; `method`, `delay` and `ignoreTimeScale` keep what
    // the tween was given), enabled. A duration of 0 or less jumps to `to` and stays disabled.
    void Launch(float seconds);

  private:
    double Now() const;
    void BeginRun();
    // Unwrapped progress at `now`: 0 = start, 1 = end of the first run, 2 = end of the second...
    double ProgressAt(double now, bool& finished) const;
    float Wrap(double progress) const;
    void CatchUp();

    double runStart_ = 0;  // clock seconds at which progress_ was runFrom_ (delay included)
    double runFrom_ = 0;
    double progress_ = 0;  // as last shown
    double lastStep_ = 0;  // clock seconds of the last step, for pausing during a delay
    int direction_ = 1;
    bool fresh_ = true;   // the next run starts with the delay and fresh bindings
    bool shown_ = false;  // the current run has written a value
};

}  // namespace dino
