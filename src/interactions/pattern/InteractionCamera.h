#pragma once
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "player/camera/CameraFollow.h"

namespace dino {

class SceneObject;
class Transform;
class TweenPosition;

// The camera moves an interaction makes: glides that stay inside the follow camera's bounds (a
// level that pins the camera's height keeps it pinned, so handing the camera back to the follow
// never makes it jump), and a follow target lent to a load object or another figure for a while.
class InteractionCamera {
  public:
    void Bind(CameraFollow* follow) { follow_ = follow; }
    CameraFollow* follow() const { return follow_.get(); }

    // (target.x, target.y) clamped into [_MinXAndY, _MaxXAndY]; unclamped when the camera has no
    // bounds. The follow script applies the same clamp every frame.
    Vector2 Limit(Vector3 target) const;
    // A world-space position tween of the camera to Limit(point) over `seconds`, keeping the camera's
    // own z unless `z` is given. Null when there is no camera.
    TweenPosition* Glide(Vector3 point, float seconds, std::optional<float> z = {}) const;
    // CameraFollow._IsFollow.
    void SetFollow(bool follow) const;
    // The follow's _Target := target; the first call keeps the target it had for RestoreTarget.
    void FollowInstead(Transform& target);
    void RestoreTarget();
    // The follow camera's object, or the main camera's.
    SceneObject* Object() const;

  private:
    Ref<CameraFollow> follow_;
    Ref<Transform> savedTarget_;
    bool lent_ = false;
};

}  // namespace dino
