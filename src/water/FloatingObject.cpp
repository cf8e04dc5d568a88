/*
 * Turns the float box's centre into a world position and registers the box and buoyancy settings
 * by name.
 */
#include "water/FloatingObject.h"

#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

Vector2 FloatingObject::m_Pos() const {
    // The centre is a local offset, so it turns with the body.
    Vector3 p = transform().TransformPoint({_Center.x, _Center.y, 0});
    return {p.x, p.y};
}

DINO_REGISTER(FloatingObject, Script) {
    t.Field("_Center", &FloatingObject::_Center);
    t.Field("_Size", &FloatingObject::_Size);
    t.Field("_Density", &FloatingObject::_Density);
    t.Field("_SinikDepth", &FloatingObject::_SinikDepth);
    t.Field("_FixRotation", &FloatingObject::_FixRotation);
}

}  // namespace dino
