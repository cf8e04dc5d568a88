#include "interactions/group1/Player_Tyrannosaurus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The level's room, its script and fields inside the template. Its start point is 1.5 right of the
// origin, the end point 3.0; the sleeping tyrannosaurus stands at -1.9.
std::string Room(float x) {
    return R"({ "template": "Prefabs/Forest/tyrannosaurus", "name": "Tyrannosaurus", "position": [)" +
           std::to_string(x) + ", 0] }";
}

class TyrannosaurusTest : public InteractionTest {
  protected:
    void LoadRoom(float roomX, float playerX) {
        Load(Room(roomX), playerX);
        room = &game.Find("Tyrannosaurus");
        play = room->GetComponent<Player_Tyrannosaurus>();
        button = room->FindChild("Button");
        rex = room->FindChild("SceneTyrannosaurus");
        ASSERT_TRUE(play && button && rex);
        rexAnimator = rex->GetComponent<Animator>();
        ASSERT_TRUE(rexAnimator);
    }
    SceneObject* RexLoad() const { return room->FindChild("tyrannosaurus_load(Clone)"); }
    SceneObject* DinoLoad() const {
        return room->FindChild("PlayerParent")->FindChild("player_frightened_load(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static std::vector<std::string> Heard() {
        std::vector<std::string> out;
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0)) out.push_back(c.name);
        return out;
    }
    static bool Heard(const std::string& clip) {
        for (const std::string& c : Heard())
            if (c == clip) return true;
        return false;
    }
    static bool HeardSurprise() { return Heard("a01") || Heard("a02") || Heard("a03"); }

    SceneObject* room = nullptr;
    Player_Tyrannosaurus* play = nullptr;
    SceneObject* button = nullptr;
    SceneObject* rex = nullptr;
    Animator* rexAnimator = nullptr;
};

class TyrannosaurusStart : public TyrannosaurusTest, public ::testing::WithParamInterface<bool> {};

// The whole play, by a tap or by a drop onto the hint: the tyrannosaurus' stand-in takes the scene
// one's place and roars, the dinosaur's double takes its place and is frightened, the dinosaur cries
// out while it is hidden, the scene tyrannosaurus comes back, and the dinosaur stands at the end
// point facing it, under the child's control, with the camera following again.
TEST_P(TyrannosaurusStart, RoarsFrightensAndGivesControlBackAtTheEndPoint) {
    const bool tap = GetParam();
    LoadRoom(0, 6);  // the dinosaur comes from the right
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    if (AudioModule* a = AudioModule::Find()) a->mixer().ClearStarted();
    if (tap) {
        Tap(*button);
    } else {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }

    ASSERT_TRUE(game.StepUntil([&] { return RexLoad() != nullptr; }, 4));
    EXPECT_FALSE(rex->activeSelf());
    EXPECT_TRUE(Near(RexLoad()->transform().position(), rex->transform().position()));
    EXPECT_EQ(RexLoad()->GetComponent<Animator>()->currentStateName(), "Tyrannosaurus_Frigte Load");
    EXPECT_TRUE(player->activeSelf()) << "hidden only once its own double comes";
    const Vector3 start = play->_StartPos->transform().position();
    EXPECT_NEAR(player->transform().position().x, start.x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1) << "facing the tyrannosaurus";

    ASSERT_TRUE(game.StepUntil([&] { return DinoLoad() != nullptr; }, 1));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(DinoLoad()->GetComponent<Animator>()->currentStateName(), "Player_Frightened");
    EXPECT_TRUE(Near(DinoLoad()->transform().localPosition(), {0, 0, 0}));

    EXPECT_TRUE(game.StepUntil([] { return Heard("Therizinosaurus_voice"); }, 3)) << "the roar";
    ASSERT_TRUE(game.StepUntil([] { return HeardSurprise(); }, 3)) << "the dinosaur's cry";
    EXPECT_FALSE(player->activeSelf()) << "the cry comes while the dinosaur itself is hidden";
    EXPECT_TRUE(RexLoad()) << "the roaring stand-in is still there";

    ASSERT_TRUE(game.StepUntil([&] { return rex->activeSelf(); }, 2));
    EXPECT_TRUE(rexAnimator->enabled());
    EXPECT_FALSE(player->activeSelf()) << "the frightened double plays on";
    game.StepFrames(1);
    EXPECT_FALSE(RexLoad()) << "released";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_TRUE(player->activeSelf());
    const Vector3 end = play->_EndPos->transform().position(), at = player->transform().position();
    EXPECT_NEAR(at.x, end.x, 1e-4f);
    EXPECT_NEAR(at.y, end.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(DinoLoad()) << "released";
    EXPECT_EQ(Heard("touch_blinking"), tap) << "a tap sounds, a drop does not";
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button)) << "the end point's feet are in the start area: the hint is back";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, TyrannosaurusStart, ::testing::Bool());

// The feet in the start area show the hint only while the child has the dinosaur; it shows on the
// next step of the stay once the child has it again.
TEST_F(TyrannosaurusTest, HintStaysHiddenUnderSystemControl) {
    LoadRoom(0, 6);
    control->_ControlMode = ControlMode::SystemControl;
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < 2.2f; }));
    control->_State = State::Stop;
    control->_Left = false;
    game.StepSeconds(0.5f);
    EXPECT_FALSE(ColliderOn(*button));
    EXPECT_FLOAT_EQ(AlphaOf(*button), 0);
    Tap(*button);
    EXPECT_FALSE(RexLoad());

    control->_ControlMode = ControlMode::PlayerControl;
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button));
    EXPECT_NEAR(AlphaOf(*button), 1, 1e-3f);
}

// The scene's tyrannosaurus stands still off screen from the start, animates once its head is
// seen, and stops again when the head leaves the view.
TEST_F(TyrannosaurusTest, SceneTyrannosaurusAnimatesOnlyWhileItsHeadIsSeen) {
    LoadRoom(40, 0);
    game.StepFrames(3);
    EXPECT_FALSE(rexAnimator->enabled()) << "never seen yet";

    player->transform().setPosition({42, kStandY, 0});  // the camera follows it there
    EXPECT_TRUE(game.StepUntil([&] { return rexAnimator->enabled(); }, 1));
    EXPECT_EQ(rexAnimator->currentStateName(), "Tyrannosaurus_Idle");

    player->transform().setPosition({0, kStandY, 0});
    EXPECT_TRUE(game.StepUntil([&] { return !rexAnimator->enabled(); }, 1));
}

}  // namespace
}  // namespace dino::test
