#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/input/Touch.h"
#include "platform/ui/UICamera.h"

namespace dino {

// The frame's touch dispatch step: first the gesture recognizer's finger reports, then the touch
// cameras' events (see UICamera). Reads the InputModule's touches, so it must be in an engine that
// has one; each frame's touches are dispatched once, early when a script asks for it.
class TouchModule final : public EngineModule {
  public:
    using TouchState = UICamera::Touch;

    // The module of the current engine, or null.
    static TouchModule* Find();

    void OnTouchDispatch() override;
    void OnShutdown() override;

    // The touch cameras' part of the step, if this frame's touches have not been dispatched yet.
    void ProcessPendingInput();

    TouchState* currentTouch() const;
    TouchState* Find(int fingerId) const;
    int touchCount() const;

    // Makes a finger's touch the current one while it lives (the gesture reports use it).
    class FingerFocus {
      public:
        FingerFocus(TouchModule& m, int finger) : m_(m), prev_(m.focus_) { m.focus_ = finger; }
        ~FingerFocus() { m_.focus_ = prev_; }
        FingerFocus(const FingerFocus&) = delete;
        FingerFocus& operator=(const FingerFocus&) = delete;

      private:
        TouchModule& m_;
        int prev_;
    };

  private:
    // Drops the records of fingers lifted in an earlier frame, once per frame.
    void Prune();
    void Land(const Touch& t);
    void Move(TouchState& s, const Touch& t);
    void Lift(TouchState& s, bool cancelled);
    void Hover(TouchState& s);
    TouchHit HitTest(Vector2 screen, Ref<UICamera>* by) const;
    template <class Fn>
    void Notify(TouchState& s, Ref<SceneObject> target, const char* hook, Fn&& fn);

    std::vector<std::unique_ptr<TouchState>> touches_;
    int64_t dispatchedFrame_ = -1;
    int64_t prunedFrame_ = -1;
    uint64_t nextSerial_ = 1;
    int focus_ = -1;                     // finger made current by FingerFocus, -1: none
    TouchState* dispatching_ = nullptr;  // the touch whose event is running
    TouchState* last_ = nullptr;         // the touch processed last
};

}  // namespace dino
