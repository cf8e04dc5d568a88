#pragma once
#include <vector>

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/object/Multicast.h"
#include "platform/object/Script.h"

namespace dino {

class TouchModule;

// Reports every finger that lands on or lifts from the screen, wherever it is (the touch cameras
// report only fingers on colliders), with its screen position in pixels, origin bottom-left.
// The game makes one from its template at start-up; the newest awake one is instance().
// Disabled, it reports nothing and counts no new finger; a finger it counted still leaves the count
// when it lifts, and is reported then if it is enabled again by that time.
// Reports run in the frame's touch dispatch step, before the touch cameras' events; a handler that
// wants the object under the finger calls UICamera::ProcessPendingInput() and reads
// UICamera::hoveredObject(), which during a report is the reported finger's.
class GestureRecognizer : public Script {
    DINO_COMPONENT(GestureRecognizer)
  public:
    Multicast<int, Vector2> onFingerDown;  // (finger id, screen position)
    Multicast<int, Vector2> onFingerUp;

    static GestureRecognizer* instance();

    // Fingers on the screen that this recognizer reported landing.
    int fingerCount() const { return static_cast<int>(fingers_.size()); }
    bool IsFingerDown(int fingerId) const;

    // Called by the TouchModule once a frame with the frame's touches.
    void Dispatch(const std::vector<Touch>& touches, TouchModule& module);

  protected:
    void Awake() override;

  private:
    void Report(Multicast<int, Vector2>& list, const Touch& t, TouchModule& module, const char* what);

    std::vector<int> fingers_;
};

}  // namespace dino
