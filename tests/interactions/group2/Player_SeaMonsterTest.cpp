#include "interactions/group2/Player_SeaMonster.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/group2/Monster.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The Mountain's sea monster room with its origin at x = 0: the shore spot at 0.9, the meeting
// point at 7.4 on the waterline, the patrol from 7 to 32 (the figure starts at 16, heading right).
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/seamonster", "name": "SeaMonster", "position": [0, 0] })";

class SeaMonsterTest : public InteractionTest {
  protected:
    void Open(float playerX = -4) {
        Load(kRoom, playerX);
        room = &game.Find("SeaMonster");
        play = room->GetComponent<Player_SeaMonster>();
        button = room->FindChild("Button");
        ASSERT_TRUE(play && button && play->_Monster);
        monster = play->_Monster.get();
        figure = monster->_Monster.get();
    }
    SceneObject* MonsterLoad() const { return play->_SeaMonsterParent->FindChild("seamonster_load(Clone)"); }
    SceneObject* PlayerLoad() const {
        return play->_PlayerParent->FindChild("player_seamonster_load(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    void WalkInAndTap() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
    }
    // The patrol is as it was before the play: swimming, at its own speed, the figure shown.
    void ExpectPatrolling() const {
        EXPECT_TRUE(monster->_Move);
        EXPECT_FLOAT_EQ(monster->_Speed, Monster::kPatrolSpeed);
        EXPECT_TRUE(figure->activeSelf());
        EXPECT_FALSE(play->m_SeaMove);
    }
    void ExpectGivenBack() const {
        EXPECT_TRUE(InControl());
        EXPECT_TRUE(player->activeSelf());
        EXPECT_EQ(control->_State, State::Stop);
        EXPECT_TRUE(follow->_IsFollow);
        EXPECT_TRUE(play->m_OpenPassiveTrigger);
    }

    SceneObject* room = nullptr;
    Player_SeaMonster* play = nullptr;
    Monster* monster = nullptr;
    SceneObject* figure = nullptr;
    SceneObject* button = nullptr;
};

class SeaMonsterStart : public SeaMonsterTest, public ::testing::WithParamInterface<bool> {};

// By tap or by drop: the dinosaur walks to its spot, the monster swims to the meeting point, both
// load objects play together with the dinosaur and the figure hidden; the monster patrols again to
// the right at its own speed, and the dinosaur is back on its spot, facing west, under control.
TEST_P(SeaMonsterStart, PlaysWithTheMonsterAndGivesControlBack) {
    Open();
    ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    if (GetParam()) {
        Tap(*button);
    } else {
        player->transform().setPosition(button->transform().position());
        control->_State = State::DragEnd;
    }
    ASSERT_TRUE(game.StepUntil([&] { return play->m_SeaMove; }, 4)) << "the monster is called";
    EXPECT_TRUE(monster->_Left) << "the meeting point is west of the figure";
    EXPECT_FLOAT_EQ(monster->_Speed, Player_SeaMonster::kSwimSpeed);
    ASSERT_TRUE(PlayerLoad());
    EXPECT_FALSE(PlayerLoad()->activeSelf()) << "the double waits unseen";
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);

    ASSERT_TRUE(game.StepUntil([&] { return MonsterLoad() != nullptr; }, 4));
    EXPECT_FALSE(monster->_Move);
    EXPECT_TRUE(monster->_Right && !monster->_Left);
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(PlayerLoad()->activeSelf());
    EXPECT_EQ(MonsterLoad()->GetComponent<Animator>()->currentStateName(), "SeaMonster_Up");
    EXPECT_EQ(PlayerLoad()->GetComponent<Animator>()->currentStateName(), "Player_SeaMonster");
    EXPECT_EQ(GetParam(), Heard("touch_blinking"));

    ASSERT_TRUE(game.StepUntil([&] { return figure->activeSelf(); }, 2.5f));
    EXPECT_FALSE(player->activeSelf()) << "the monster comes back first";
    game.StepFrames(2);
    EXPECT_FALSE(MonsterLoad());
    const float before = figure->transform().position().x;
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_GT(figure->transform().position().x, before) << "patrolling to the right";
    ExpectPatrolling();
    ExpectGivenBack();
    const Vector3 at = player->transform().position(), spot = play->_PlayerStartTr->position();
    EXPECT_NEAR(at.x, spot.x, 1e-4f);
    EXPECT_NEAR(at.y, kStandY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_TRUE(Heard("m_heng")) << "the double's hum";
    EXPECT_TRUE(Heard("jump_water")) << "the splash";
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad());
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, SeaMonsterStart, ::testing::Bool());

// The monster already at its meeting point: both objects come in the same step, no swim.
TEST_F(SeaMonsterTest, AMonsterAtItsSpotMeetsAtOnce) {
    Open();
    figure->transform().setPosition(play->_SeaMonsterStartTr->position());
    monster->_Move = false;  // held there while the dinosaur walks to its spot
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return PlayerLoad() != nullptr; }, 4));
    EXPECT_TRUE(MonsterLoad());
    EXPECT_FALSE(play->m_SeaMove);
}

// The dinosaur's double never arrives (a bundle that is not there): the monster is never called,
// and the dinosaur is given back on its spot.
TEST_F(SeaMonsterTest, ADoubleThatNeverComesLeavesThePatrolAlone) {
    Open();
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;
    WalkInAndTap();
    bool called = false;
    const bool back = game.StepUntil(
        [&] {
            called = called || play->m_SeaMove || !monster->_Move;
            return InControl();
        },
        InteractionEvent::kLoadPatience + 4);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_FALSE(called) << "no meeting without the dinosaur's double";
    EXPECT_FALSE(MonsterLoad());
    ExpectPatrolling();
    ExpectGivenBack();
}

// The monster's template never arrives: control comes back and the patrol swims on at its own speed.
TEST_F(SeaMonsterTest, AMonsterTemplateThatNeverComesRestoresThePatrol) {
    Open();
    App* app = App::MgrConfig();
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return play->m_SeaMove; }, 4));
    app->_AssetType = AssetType::Bundle;  // the monster's object is asked for from a bundle at the meeting
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 6);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_FALSE(MonsterLoad());
    ExpectPatrolling();
    ExpectGivenBack();
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad()) << "the double is released too";
}

// A meeting point off the patrol line is never reached: the swim gives up instead of running on.
TEST_F(SeaMonsterTest, AMeetingPointOffThePatrolLineGivesUp) {
    Open();
    Transform& spot = *play->_SeaMonsterStartTr;
    spot.setPosition(spot.position() + Vector3{0, 1.5f, 0});
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return play->m_SeaMove; }, 4));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    EXPECT_FALSE(MonsterLoad());
    ExpectPatrolling();
    ExpectGivenBack();
}

// While the bridge is open (m_isTrigger cleared) the hint stays hidden with the feet in the area.
TEST_F(SeaMonsterTest, NoHintWhileNotAllowed) {
    Open();
    play->m_isTrigger = false;
    ASSERT_FALSE(WalkUntil(
        true, [&] { return ColliderOn(*button); }, 2));
    play->m_isTrigger = true;
    game.StepSeconds(0.1f);
    EXPECT_TRUE(ColliderOn(*button));
}

// The room's data: the meeting point lies on the patrol line, between the turning points, and the
// shore spot at standing height, so both the swim and the walk can arrive.
TEST_F(SeaMonsterTest, TheRoomsPointsCanBeReached) {
    Open();
    const Vector3 meet = play->_SeaMonsterStartTr->localPosition();
    EXPECT_EQ(play->_SeaMonsterStartTr->parent(), figure->transform().parent()) << "compared in one frame";
    EXPECT_LT(std::abs(meet.y - figure->transform().localPosition().y), play->m_MinDis);
    EXPECT_FLOAT_EQ(meet.z, figure->transform().localPosition().z);
    EXPECT_GT(meet.x, monster->_LeftTr->localPosition().x);
    EXPECT_LT(meet.x, monster->_RightTr->localPosition().x);
    EXPECT_NEAR(play->_PlayerStartTr->position().y, kStandY, 0.05f);
}

}  // namespace
}  // namespace dino::test
