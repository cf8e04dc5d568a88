// The kit's waits: each ends when its moment comes and says whether what it watched is still there.
#include "interactions/pattern/KitWaits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "platform/anim/Animator.h"
#include "platform/motion/Motion.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

// Runs one wait and notes when it ended and what it yielded.
struct Waiter : Script {
    float endedAt = -1;
    bool result = false;
    Co Run(Task<bool> wait) {
        const bool r = co_await std::move(wait);
        result = r;
        endedAt = Time::time();
    }
};

// The bump tree's load object plays its 3.5 s state, whose clip calls "PlayerBumpTree" at 1.2 s and
// "Smile" at 2.6 s; a sprite sits far outside the camera's view.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "Parent", "children": [ { "template": "Prefabs/playerbumptree_load", "name": "Load" } ] },
    { "name": "Dot", "position": [0, 0],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/body" } ] },
    { "name": "Runner" } ] })";

class KitWaits : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(kScene));
        waiter = game.Find("Runner").AddComponent<Waiter>();
        animator = game.Find("Parent/Load").GetComponent<Animator>();
        ASSERT_TRUE(animator);
        animator->Play("Player_BumpTree", 0);
        game.StepFrames(1);
    }
    void Wait(Task<bool> wait) { waiter->StartSequence(waiter->Run(std::move(wait))); }

    HeadlessGame game;
    Waiter* waiter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(KitWaits, AnAnimationEventByName) {
    const float start = Time::time();
    Wait(WaitAnimationEvent(animator, "Smile"));
    game.StepSeconds(3);
    EXPECT_TRUE(waiter->result);
    EXPECT_NEAR(waiter->endedAt - start, 2.6f, 0.05f);
}

TEST_F(KitWaits, TheEndOfAState) {
    const float start = Time::time();
    Wait(WaitStateEnd(animator, "Player_BumpTree"));
    game.StepSeconds(4);
    EXPECT_TRUE(waiter->result);
    EXPECT_NEAR(waiter->endedAt - start, 3.5f, 0.05f);
}

TEST_F(KitWaits, ATweenAndAMove) {
    SceneObject& dot = game.Find("Dot");
    const float start = Time::time();
    Wait(WaitTween(TweenAlpha::Begin(dot, 0.5f, 0)));
    game.StepSeconds(1);
    EXPECT_TRUE(waiter->result);
    EXPECT_NEAR(waiter->endedAt - start, 0.5f, 0.05f);

    const float moved = Time::time();
    Motion::MoveTo(dot, {3, 0, 0}, 0.4f);
    Wait(WaitMotion(&dot));
    game.StepSeconds(1);
    EXPECT_NEAR(waiter->endedAt - moved, 0.4f, 0.05f);
    EXPECT_NEAR(dot.transform().position().x, 3, 1e-3f);
}

TEST_F(KitWaits, UntilNothingIsSeenAndAPropResetsOutOfView) {
    SceneObject& dot = game.Find("Dot");
    int resets = 0;
    ResetWhenUnseen(*waiter, dot, [&] { ++resets; });
    Wait(WaitUnseen({dot.GetComponent<SpriteRenderer>()}));
    game.StepSeconds(0.2f);
    EXPECT_LT(waiter->endedAt, 0) << "seen";
    dot.transform().setPosition({40, 0, 0});
    game.StepSeconds(0.2f);
    EXPECT_GT(waiter->endedAt, 0);
    EXPECT_EQ(resets, 1);
}

// What a wait watched went away: it ends with false instead of hanging.
TEST_F(KitWaits, AGoneAnimatorEndsTheWaitWithFalse) {
    Wait(WaitAnimationEvent(animator, "NeverCalled"));
    game.StepSeconds(0.2f);
    DestroyImmediate(&game.Find("Parent/Load"));
    game.StepSeconds(0.2f);
    EXPECT_GT(waiter->endedAt, 0);
    EXPECT_FALSE(waiter->result);
}

}  // namespace
}  // namespace dino::test
