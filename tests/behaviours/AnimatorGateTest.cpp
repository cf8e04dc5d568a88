/*
 * Runs the same two checks against each of two scripts that switch an animator on and off. The
 * fixture builds an object with a sprite and an animator and lets the test parameter attach the
 * script, so a test body never knows which one it has. The tests then move the camera, step frames
 * and read whether the animator is enabled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BehaviourKit.h"
#include "behaviours/AnimatorPlayAndStop.h"
#include "behaviours/AutoAnimatorEnable.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"

namespace dino::test {
namespace {

// Both scripts run their object's animator only while the object is seen: one through the relay,
// one through its own notifications.
struct GateCase {
    const char* name;
    std::function<void(SceneObject&)> add;
};

class AnimatorGateTest : public BehaviourTest, public ::testing::WithParamInterface<GateCase> {
  protected:
    Animator& PlaceAnimated(float x) {
        SceneObject& go = PlaceSprite("Windmill", {x, 0, 0});
        auto* animator = go.AddComponent<Animator>();
        // The script goes on last, when the sprite and the animator are already on the object.
        GetParam().add(go);
        return *animator;
    }
};

TEST_P(AnimatorGateTest, StartingOffScreenWaitsUntilSeen) {
    PlaceCamera(0);
    Animator& animator = PlaceAnimated(40);
    game.StepFrames(3);
    EXPECT_FALSE(animator.enabled());
    // Seen from x = 38 the view spans about 29.1 to 46.9, so the sprite at 40 comes into it.
    MoveCamera(38);
    game.StepFrames(1);
    EXPECT_TRUE(animator.enabled());
    MoveCamera(0);
    game.StepFrames(1);
    EXPECT_FALSE(animator.enabled());
}

TEST_P(AnimatorGateTest, StartingOnScreenRuns) {
    PlaceCamera(0);
    Animator& animator = PlaceAnimated(2);
    game.StepFrames(2);
    EXPECT_TRUE(animator.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AnimatorGateTest,
    ::testing::Values(
        GateCase{"AnimatorPlayAndStop", [](SceneObject& go) { go.AddComponent<AnimatorPlayAndStop>(); }},
        GateCase{"AutoAnimatorEnable", [](SceneObject& go) { go.AddComponent<AutoAnimatorEnable>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dino::test
