/*
 * Lays the coil out afresh in each physics step while _Open is set, reading the two end pieces'
 * heights and writing the segments' positions and tilts. Nothing carries over between steps; m_Dis
 * and m_H only show the last result.
 */
#include "interactions/group3/springEvent.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

void springEvent::Start() {
    if (!_SpringTop || !_SpringLow)
        Log::Error("springEvent on '" + gameObject().path() +
                   "': _SpringTop or _SpringLow is not set; the coil stays as it was drawn");
}

void springEvent::FixedUpdate() {
    if (_Open) LayOut();
}

void springEvent::LayOut() {
    if (!_SpringTop || !_SpringLow) return;
    const float low = _SpringLow->transform().localPosition().y;
    // With the bottom at 0 and the top at 4, m_Dis is 0.9 and m_H 0.45, so the segments sit at
    // 0.9, 1.8, 2.7 and 3.6.
    m_Dis = std::fabs(_SpringTop->transform().localPosition().y - low) * kSpacingShare;
    m_H = m_Dis * 0.5f;
    const float tilt = std::atan2(m_H, kHalfWidth) * kTiltScale;
    for (size_t i = 0; i < _Springs.size(); ++i) {
        SceneObject* segment = _Springs[i].get();
        // A missing segment leaves its slot empty; the others keep their places and the zigzag its
        // rhythm.
        if (!segment) continue;
        Transform& t = segment->transform();
        t.setLocalPosition({0, low + static_cast<float>(i + 1) * m_Dis, 0});
        t.setLocalRotation(Quaternion::AngleZ(i % 2 == 0 ? tilt : -tilt));
    }
    // Opposite to segment 0, which takes +tilt, so the zigzag begins at the bottom piece.
    _SpringLow->transform().setLocalRotation(Quaternion::AngleZ(-tilt));
}

DINO_REGISTER(springEvent, Script) {
    t.Field("_SpringTop", &springEvent::_SpringTop);
    t.Field("_SpringLow", &springEvent::_SpringLow);
    t.Field("_Springs", &springEvent::_Springs);
    t.Field("_Open", &springEvent::_Open);
    t.Field("m_Dis", &springEvent::m_Dis);
    t.Field("m_H", &springEvent::m_H);
}

}  // namespace dino
