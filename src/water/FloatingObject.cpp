#include "water/FloatingObject.h"

#include "platform/object/Transform.h"

namespace dino {

Vector2 FloatingObject::m_Pos() const {
    Vector3 p = transform().TransformPoint({_Center.x, _Center.y, 0});
    return {p.x, p.y};
}

}  // namespace dino
