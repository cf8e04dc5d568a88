#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UIDragObject.h"

namespace dino {

// A prop the child moves with a finger: the toolkit's drag object, following the finger one to one
// in the plane of the screen, scaled per axis of the object's own frame by _DragScale (a scale of
// (1, 0) slides it along its own x only). The first drag event after the finger lands only anchors
// the finger, so the object never jumps by the distance the finger travelled before the drag began.
class DragObject : public UIDragObject {
    DINO_COMPONENT(DragObject)
  public:
    Vector2 _DragScale{1, 1};  // factor on the finger's move along the object's own x and y
    Vector3 _CurrentPos;       // the finger's latest point on the drag plane (world)
    bool m_Started = false;    // the current drag has had its anchoring event

  protected:
    void OnDragStep(Vector3 worldDelta) final;
    void OnDragStarted() override { m_Started = false; }
    void OnDisable() override;

    // Applies one step of the drag, already anchored and scaled; the default moves the object.
    virtual void MoveBy(Vector3 offset);

  private:
    // The step in the object's own axes, x and y scaled, its depth dropped, back in world axes.
    Vector3 Scaled(Vector3 worldDelta) const;
};

}  // namespace dino
