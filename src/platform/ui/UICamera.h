#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/TouchHit.h"

namespace dino {

class Camera;
class SceneObject;

// Whether lifting a finger over the object it pressed counts as a click.
enum class ClickNotification { None, Always, BasedOnDelta };

// The touch camera: put it beside a Camera and the colliders that camera sees (on the layers of
// `eventReceiverMask`) receive touch events through their scripts' hooks:
//   OnPress(true)   the finger lands on the object
//   OnDragStart     the finger has moved more than `dragThreshold` pixels from where it landed
//   OnDrag(delta)   each later move, with the move in screen pixels
//   OnDragEnd       the finger lifts after a drag started
//   OnPress(false)  the finger lifts (to the object it pressed, wherever the finger is now)
//   OnClick         after that, when the finger lifts over the object it pressed and its click
//                   notification allows it (by default: it never went beyond the drag threshold)
// Several touch cameras take a landing finger in decreasing camera depth; the first one under which
// the finger hits something keeps the touch, so a UI camera above the world camera shields it.
// Every finger has its own press and drag chain. The events run in the frame's touch dispatch step
// (TouchModule), after the gesture recognizer's finger reports.
class UICamera : public Component {
    DINO_COMPONENT(UICamera)
  public:
    // The touch camera's view of one finger. Positions in screen pixels, origin bottom-left.
    struct Touch {
        int fingerId = 0;
        uint64_t serial = 0;  // unique per landing: tells a new touch from an old one with the same id
        Vector2 position;
        Vector2 delta;       // movement in this frame
        Vector2 totalDelta;  // since the finger landed
        Vector2 pressPosition;
        Vector3 lastHit;           // world point of the latest hit, at the hit object's z
        Ref<SceneObject> hovered;  // the object under the finger now (empty: nothing)
        Ref<SceneObject> pressed;  // the object the finger landed on
        Ref<UICamera> camera;      // the touch camera that took it (over nothing: the topmost)
        bool dragStarted = false;
        bool released = false;  // lifted in this frame: the record stays readable until the next one
        ClickNotification clickNotification = ClickNotification::BasedOnDelta;
    };

    static constexpr float kDefaultDragThreshold = 20;

    int eventReceiverMask = -1;  // object layer bits; only what the camera's culling mask sees as well
    float dragThreshold = kDefaultDragThreshold;  // pixels a finger moves before its press becomes a drag

    // The Camera on this object; null when there is none (the touch camera then takes no touches).
    Camera* camera() const;
    // The topmost collider this camera can hit under a screen point.
    TouchHit Raycast(Vector2 screen) const;

    // Enabled touch cameras on active objects with a camera, highest camera depth first.
    static std::vector<UICamera*> activeCameras();

    // The touch being dispatched. Outside an event: during a gesture recognizer's finger report,
    // that finger's touch (once the touch camera has seen it: call ProcessPendingInput first);
    // otherwise the last touch processed. Null when there is none. The record lives until the
    // dispatch of the frame after its finger lifted: keep its fingerId or serial, not the pointer.
    static Touch* currentTouch();
    // The object under the current touch; null over nothing.
    static SceneObject* hoveredObject();
    // The touch camera and camera of the current touch (null without one).
    static UICamera* current();
    static Camera* currentCamera();
    static bool isDragging();  // the current touch's drag has started
    // Fingers down now, as the touch cameras see them.
    static int touchCount();
    // A finger's touch; null when the touch cameras do not know that finger.
    static Touch* GetTouch(int fingerId);
    // Dispatches this frame's touch (and mouse) input now, if it has not been yet, so that a script
    // running before the touch dispatch step gets this frame's answer. Without a TouchModule: nothing.
    static void ProcessPendingInput();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dino
