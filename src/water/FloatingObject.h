#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Script.h"

namespace dino {

// Marks a body that floats in Water: the water reads its float box and adds buoyancy, drag and,
// with _FixRotation, self-righting while the body is inside. The body needs a RigidBody2D and a
// collider on the same object.
class FloatingObject : public Script {
    DINO_COMPONENT(FloatingObject)
  public:
    Vector2 _Center;            // centre of the float box, in the body's local space
    Vector2 _Size{1, 1};        // size of the float box, world units
    float _Density = 1;         // higher sinks deeper; 2 gets half the lift of 1
    float _SinikDepth = 0;      // extra depth subtracted before measuring immersion
    bool _FixRotation = false;  // turn the body back upright while it floats

    // The world position of _Center.
    Vector2 m_Pos() const;
};

}  // namespace dino
