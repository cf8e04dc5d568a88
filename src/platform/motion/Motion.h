#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/motion/MotionOptions.h"
#include "platform/object/Ref.h"

namespace dino {

class SceneObject;
class Transform;

// The motion library: moves and turns started by one call, run by the object's MotionDriver in the
// tween module's step. Angles are Euler degrees; positions and angles are in world space unless
// the options say Local. Every motion reads its start values when it starts (after its delay).
//
//     Motion::MoveBy(basket, {0, 1.5f, 0}, 0.3f, {.ease = EaseType::EaseOutQuad});
//     Motion::MoveToPath(fish, points, 0, {.ease = EaseType::Linear, .loop = LoopType::Loop,
//                                          .speed = 2, .orientToPath = true, .moveToPath = true});
class Motion {
  public:
    // Absolute moves and turns replace a running one of the same kind on the object; relative ones
    // add up with whatever else moves it.
    static void MoveTo(SceneObject& go, Vector3 position, float seconds, MotionOptions options = {});
    static void MoveBy(SceneObject& go, Vector3 amount, float seconds, MotionOptions options = {});
    static void RotateTo(SceneObject& go, Vector3 eulerDegrees, float seconds, MotionOptions options = {});
    static void RotateBy(SceneObject& go, Vector3 eulerDegrees, float seconds, MotionOptions options = {});
    // Along the points; `seconds` per traversal unless options.speed is above 0.
    static void MoveToPath(SceneObject& go, std::vector<Vector3> points, float seconds,
                           MotionOptions options = {});
    // The same through the current positions of transforms (in the options' space); missing ones
    // are left out with a warning.
    static void MoveToPath(SceneObject& go, const std::vector<Ref<Transform>>& points, float seconds,
                           MotionOptions options = {});

    // Damping toward a rotation, for code that calls it every frame: each call turns each angle the
    // fraction deltaTime / seconds of the way (the short way round), so the rest shrinks
    // geometrically; seconds <= 0 snaps. Game time: nothing turns while the time scale is 0.
    static void RotateUpdate(SceneObject& go, Vector3 eulerDegrees, float seconds,
                             MotionSpace space = MotionSpace::World);

    // Ends every motion of the object where it stands (no completion callbacks).
    static void Stop(SceneObject& go);
    static bool IsMoving(const SceneObject& go);
};

}  // namespace dino
