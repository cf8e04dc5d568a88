#include "interactions/group1/Player_PlaySoil.h"

#include <gtest/gtest.h>

#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The level's room at the origin: the mud patch ("Mud", mirrored by the play) with its start point
// 1.6 right of the middle and its end point 1.6 left of it, as laid out for a dinosaur from the right.
const char* const kRoom = R"({ "template": "Prefabs/Forest/soil", "name": "Soil", "position": [0, 0] })";

class PlaySoilTest : public InteractionTest {
  protected:
    void LoadRoom(float playerX) {
        Load(kRoom, playerX);
        mud = game.Find("Soil").FindChild("Mud");
        ASSERT_TRUE(mud);
        play = mud->GetComponent<Player_PlaySoil>();
        button = game.Find("Soil").FindChild("Button");
        ASSERT_TRUE(play && button);
    }
    SceneObject* LoadObject() const { return play->_PlaySoilParent->FindChild("playsoil_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float Mirror() const { return mud->transform().localScale().x; }
    float Facing() const { return player->transform().localScale().x; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    // Walked up until the hint shows, then started by a tap on it or by a drop onto it.
    void WalkUpAndStart(bool fromLeft, bool tap) {
        ASSERT_TRUE(WalkUntil(fromLeft, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (AudioModule* a = AudioModule::Find()) a->mixer().ClearStarted();
        if (tap) {
            Tap(*button);
        } else {
            // A finger lets it go on the hint a little toward the side it came from: where it lands
            // decides the side, not the way it walked.
            const Vector3 at = button->transform().position();
            player->transform().setPosition({at.x + (fromLeft ? -0.3f : 0.3f), at.y, at.z});
            control->_State = State::DragEnd;
        }
    }

    SceneObject* mud = nullptr;
    Player_PlaySoil* play = nullptr;
    SceneObject* button = nullptr;
};

struct Approach {
    bool tap;
    bool fromLeft;
};

class PlaySoilStart : public PlaySoilTest, public ::testing::WithParamInterface<Approach> {};

// The whole play from either side, by a tap or a drop: the prop turns toward the dinosaur, which
// stands on its start point facing the mud; the double plays at half speed while the dinosaur is
// hidden and the camera drifts to the end point; the dinosaur is shown at the end point with the
// same facing, control comes back, the load object goes, and the prop stays turned.
TEST_P(PlaySoilStart, PlaysInTheMudFacingItFromEitherSide) {
    const auto [tap, fromLeft] = GetParam();
    const float side = fromLeft ? -1 : 1;  // the start point's side of the middle
    const float facing = -side;            // toward the mud
    LoadRoom(6 * side);
    WalkUpAndStart(fromLeft, tap);

    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 6));
    EXPECT_FLOAT_EQ(Mirror(), fromLeft ? -1 : 1) << "mirrored for a dinosaur from the left";
    EXPECT_NEAR(player->transform().position().x, 1.6f * side, 1e-4f);
    EXPECT_FLOAT_EQ(Facing(), facing);
    EXPECT_TRUE(player->activeSelf()) << "hidden only once the double has faded in";

    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 0.5f));
    Animator* animator = LoadObject()->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentStateName(), "PlaySoil");
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    EXPECT_GT(LoadObject()->FindChild("Dino")->transform().lossyScale().x * facing, 0)
        << "the double faces the mud";
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(game.StepUntil([] { return Heard("water_2"); }, 3)) << "the splash";

    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, 6));
    EXPECT_NEAR(player->transform().position().x, -1.6f * side, 1e-4f);
    EXPECT_FLOAT_EQ(Facing(), facing);
    EXPECT_TRUE(Heard("dog_shake_1")) << "the mud shaken off";
    EXPECT_NEAR(follow->gameObject().transform().position().x, play->X, 0.05f) << "drifted to the end point";
    EXPECT_FALSE(InControl()) << "the double fades out first";
    EXPECT_TRUE(LoadObject());

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1));
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
    EXPECT_FLOAT_EQ(Mirror(), fromLeft ? -1 : 1) << "keeps its last mirroring";
    EXPECT_EQ(Heard("touch_blinking"), tap) << "a tap sounds, a drop does not";
}

INSTANTIATE_TEST_SUITE_P(TapOrDropFromEitherSide, PlaySoilStart,
                         ::testing::Values(Approach{true, false}, Approach{false, false},
                                           Approach{true, true}, Approach{false, true}),
                         [](const ::testing::TestParamInfo<Approach>& info) {
                             return std::string(info.param.tap ? "Tap" : "Drop") +
                                    (info.param.fromLeft ? "FromLeft" : "FromRight");
                         });

// After a play from the left the dinosaur stands right of the middle, on the start point of the
// unmirrored prop: the hint is back, and a tap there turns the prop back and plays at once, without
// a walk, facing left.
TEST_F(PlaySoilTest, PlayingAgainFromTheOtherSideTurnsThePropBack) {
    LoadRoom(-6);
    WalkUpAndStart(true, true);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 12));
    ASSERT_FLOAT_EQ(Mirror(), -1);
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*button); }, 1)) << "the feet are in the start area";

    game.StepSeconds(0.3f);
    Tap(*button);
    EXPECT_FLOAT_EQ(Mirror(), 1);
    EXPECT_FALSE(play->m_Left);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 0.1f)) << "no walk";
    EXPECT_NEAR(player->transform().position().x, 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(Facing(), -1);
}

// Turning the prop turns its start area's trigger under the feet standing in it: the hint must not
// come back for the walk or the play, only once the dinosaur's feet are back at the end point.
TEST_F(PlaySoilTest, HintStaysHiddenWhileThePropTurnsAndPlays) {
    LoadRoom(-6);
    WalkUpAndStart(true, true);
    EXPECT_FLOAT_EQ(Mirror(), -1);
    bool shown = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            shown = shown || ColliderOn(*button);
            return LoadObject() != nullptr && player->activeSelf() && player->transform().position().x > 1.5f;
        },
        12));
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace dino::test
