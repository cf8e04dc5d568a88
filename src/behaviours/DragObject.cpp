/*
 * Turns the toolkit's drag steps into moves of the target: OnDragStep zeroes the first step of a
 * drag, Scaled weights the later ones per axis, and the virtual MoveBy applies the result.
 */
#include "behaviours/DragObject.h"

#include "platform/reflect/Registry.h"

namespace dino {

void DragObject::OnDragStep(Vector3 worldDelta) {
    if (!m_Started) {
        // The toolkit's first step runs from where the finger landed; that is the anchor, not a move.
        m_Started = true;
        worldDelta = {};
    }
    MoveBy(Scaled(worldDelta));
}

void DragObject::MoveBy(Vector3 offset) {
    _CurrentPos = fingerPoint();
    MoveTarget(offset);
}

Vector3 DragObject::Scaled(Vector3 worldDelta) const {
    if (worldDelta.x == 0 && worldDelta.y == 0) return worldDelta;
    // With the object turned 90 degrees about z and a scale of (1, 0), a world step of (0, 2)
    // becomes (2, 0) locally, survives the scaling and returns as (0, 2).
    const Quaternion rotation = dragTarget().rotation();
    Vector3 local = rotation.Inverse() * worldDelta;
    local = {local.x * _DragScale.x, local.y * _DragScale.y, 0};
    return rotation * local;
}

void DragObject::OnDisable() {
    UIDragObject::OnDisable();
    m_Started = false;
}

DINO_REGISTER(DragObject, UIDragObject) {
    t.Field("_DragScale", &DragObject::_DragScale);
    t.Field("_CurrentPos", &DragObject::_CurrentPos);
    t.Field("m_Started", &DragObject::m_Started);
}

}  // namespace dino
