/*
 * Lets a piece be dragged only as far as it exceeds the main camera's view. Enabling runs Init,
 * which settles the centre, derives both ranges, applies the side shift and records the rest
 * position; MoveBy, reached through DragObject's drag steps, then clamps the position to those
 * ranges. RePos returns to what Init recorded.
 */
#include "behaviours/DragRangeObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"

namespace dino {

Vector2 DragRangeObject::ViewSize() const {
    const Camera* cam = Camera::main();
    if (!cam) {
        // Without a view the piece may move over its own size: never further than it reaches.
        Log::Warning("DragRangeObject on '" + gameObject().path() +
                     "': no main camera, the piece moves over its whole size");
        return {};
    }
    const float height = 2 * cam->orthographicSize;
    return {cam->aspect() * height, height};
}

void DragRangeObject::Init() {
    Transform& tr = dragTarget();
    // The flag, not the value, marks the centre as taken, so a later enabling does not mistake a
    // dragged position for the centre, even if the centre came out at the origin.
    if (!centreTaken_) {
        centreTaken_ = true;
        if (_CenterPos == Vector3{}) _CenterPos = tr.position() + Vector3{_FixCenter.x, _FixCenter.y, 0};
    }
    const Vector2 view = ViewSize();
    if (_MoveRange.x < view.x) {
        m_XMoveRange = {_CenterPos.x, _CenterPos.x};
    } else {
        // A piece 30 wide in a view 20 wide gives 5, so x may run from centre - 5 to centre + 5.
        const float e = (_MoveRange.x - view.x) / 2;
        m_XMoveRange = {_CenterPos.x - e, _CenterPos.x + e};
        // Only once: enabling the script again must not push the piece further each time.
        if (!sideShifted_) ShiftToSide(e);
    }
    sideShifted_ = true;
    if (view.y > _MoveRange.y) {
        m_YMoveRange = {_CenterPos.y, _CenterPos.y};
    } else {
        const float f = (_MoveRange.y - view.y) / 2;
        m_YMoveRange = {_CenterPos.y - f, _CenterPos.y + f};
    }
    // Recorded after the side shift, so RePos restores the shifted place.
    m_Pos = tr.position();
    m_RePos = tr.localPosition();
}

void DragRangeObject::ShiftToSide(float excess) {
    if (_Side == Side::Center) return;
    Transform& tr = dragTarget();
    Vector3 p = tr.position();
    // Showing the right side means moving the piece left, hence the minus.
    p.x += _Side == Side::Right ? -excess : excess;
    p.z = 0;
    tr.setPosition(p);
}

void DragRangeObject::RePos() {
    dragTarget().setLocalPosition(m_RePos);
}

void DragRangeObject::MoveBy(Vector3 offset) {
    Transform& tr = dragTarget();
    Vector3 p = tr.position() + offset;
    // std::clamp needs its bounds in order; min and max ensure that even if a range field holds
    // them swapped.
    p.x = std::clamp(p.x, std::min(m_XMoveRange.x, m_XMoveRange.y), std::max(m_XMoveRange.x, m_XMoveRange.y));
    p.y = std::clamp(p.y, std::min(m_YMoveRange.x, m_YMoveRange.y), std::max(m_YMoveRange.x, m_YMoveRange.y));
    m_Pos = p;
    tr.setPosition(p);
}

DINO_REGISTER(DragRangeObject, DragObject) {
    t.Field("_Side", &DragRangeObject::_Side);
    t.Field("_MoveRange", &DragRangeObject::_MoveRange);
    t.Field("_FixCenter", &DragRangeObject::_FixCenter);
    t.Field("_CenterPos", &DragRangeObject::_CenterPos);
    t.Field("m_XMoveRange", &DragRangeObject::m_XMoveRange);
    t.Field("m_YMoveRange", &DragRangeObject::m_YMoveRange);
    t.Field("m_Pos", &DragRangeObject::m_Pos);
    t.Field("m_RePos", &DragRangeObject::m_RePos);
    t.Method("Init", &DragRangeObject::Init);
    t.Method("RePos", &DragRangeObject::RePos);
}

}  // namespace dino
