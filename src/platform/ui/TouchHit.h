#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace dino {

class Camera;
class Collider2D;
class SceneObject;

// What a finger touches through one camera: the topmost collider under the screen point.
// Topmost means, in this order: an object in the UI (it or an ancestor holds a registered int field
// "depth") above one in the world; the higher depth of the nearest panel (a depth holder that is not
// a renderer), then of the nearest widget (a renderer with a depth) in it; the higher sorting layer,
// then sorting order of the nearest renderer (on the object or an ancestor); the nearer to the
// camera. Ties go to the collider registered first. This is the order the widgets draw in.
struct TouchHit {
    Ref<SceneObject> object;
    Ref<Collider2D> collider;
    Vector3 point;  // the finger's world point, at the hit object's z

    explicit operator bool() const { return static_cast<bool>(object); }

    // Colliders on layers in `layerMask` (triggers included) under `screen` (pixels, origin
    // bottom-left) as `camera` sees them.
    static TouchHit Topmost(const Camera& camera, int layerMask, Vector2 screen);
    // Every such collider, topmost first (for tools and tests; Topmost does not sort).
    static std::vector<TouchHit> All(const Camera& camera, int layerMask, Vector2 screen);
};

}  // namespace dino
