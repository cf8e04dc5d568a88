/*
 * Moves the camera for an interaction and lends its follow target out for a while. Glides pass
 * through Limit so that they end where the follow camera may stand. Without a follow camera,
 * Object falls back to the main camera and the follow calls do nothing.
 */
#include "interactions/pattern/InteractionCamera.h"

#include <algorithm>

#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"

namespace dino {

Vector2 InteractionCamera::Limit(Vector3 target) const {
    const CameraFollow* f = follow_.get();
    if (!f || !f->m_Limit) return {target.x, target.y};
    // std::clamp needs low <= high; the max keeps that true for swapped bounds, so a minimum of 5
    // with a maximum of 3 pins the camera at 5.
    return {std::clamp(target.x, f->_MinXAndY.x, std::max(f->_MinXAndY.x, f->_MaxXAndY.x)),
            std::clamp(target.y, f->_MinXAndY.y, std::max(f->_MinXAndY.y, f->_MaxXAndY.y))};
}

TweenPosition* InteractionCamera::Glide(Vector3 point, float seconds, std::optional<float> z) const {
    SceneObject* cam = Object();
    if (!cam) return nullptr;
    const Vector2 to = Limit(point);
    return TweenPosition::Begin(*cam, seconds, {to.x, to.y, z.value_or(cam->transform().position().z)}, true);
}

void InteractionCamera::SetFollow(bool follow) const {
    if (CameraFollow* f = follow_.get()) f->_IsFollow = follow;
}

void InteractionCamera::FollowInstead(Transform& target) {
    CameraFollow* f = follow_.get();
    if (!f) return;
    // A second loan before RestoreTarget must not save the first borrowed target as the original.
    if (!lent_) savedTarget_ = f->_Target;
    lent_ = true;
    f->_Target = &target;
}

void InteractionCamera::RestoreTarget() {
    if (!lent_) return;
    lent_ = false;
    if (CameraFollow* f = follow_.get()) f->_Target = savedTarget_;
    savedTarget_ = nullptr;
}

SceneObject* InteractionCamera::Object() const {
    if (follow_) return &follow_->gameObject();
    Camera* cam = Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}

}  // namespace dino
