#include "interactions/group2/Player_SeaMonster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/App.h"
#include "interactions/group2/LateBundles.h"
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

// From bundles both doubles may come late. Until the dinosaur's has come the monster is not called
// (it patrols on); until the monster's has come at the meeting nothing is hidden and nothing plays.
// Then the play goes on as ever.
TEST_F(SeaMonsterTest, LateDoublesAreWaitedForBeforeTheMonsterIsCalledAndBeforeThePlay) {
    LateBundles bundles;
    bundles.Pack("player_seamonster_load");
    bundles.Pack("seamonster_load");
    Open();
    App::MgrConfig()->_AssetType = AssetType::Bundle;
    bundles.Shut();
    game.StepFrames(1);
    ASSERT_TRUE(bundles.shut());
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return !follow->_IsFollow; }, 4)) << "on its spot";

    bool called = false;
    game.StepUntil(
        [&] {
            called = called || play->m_SeaMove || !monster->_Move || PlayerLoad() != nullptr;
            return called;
        },
        2);
    EXPECT_FALSE(called) << "no meeting before the dinosaur's double is here";
    EXPECT_FLOAT_EQ(monster->_Speed, Monster::kPatrolSpeed);

    bundles.Open();
    ASSERT_TRUE(game.StepUntil([&] { return play->m_SeaMove; }, 1)) << "called once it has come";
    bundles.Shut();  // the monster's double, asked for at the meeting, comes late
    ASSERT_TRUE(game.StepUntil([&] { return !play->m_SeaMove && !monster->_Move; }, 4)) << "met";
    ASSERT_TRUE(bundles.shut());
    bool early = false;
    game.StepUntil(
        [&] {
            early = early || MonsterLoad() || !figure->activeSelf() || !player->activeSelf() ||
                    !PlayerLoad() || PlayerLoad()->activeSelf();
            return early;
        },
        2);
    EXPECT_FALSE(early) << "nothing hidden or played before the monster's double is here";

    bundles.Open();
    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 1));
    ASSERT_TRUE(MonsterLoad());
    EXPECT_FALSE(figure->activeSelf());
    ASSERT_TRUE(PlayerLoad());
    EXPECT_TRUE(PlayerLoad()->activeSelf());
    EXPECT_EQ(MonsterLoad()->GetComponent<Animator>()->currentStateName(), "SeaMonster_Up");
    EXPECT_EQ(PlayerLoad()->GetComponent<Animator>()->currentStateName(), "Player_SeaMonster");
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    ExpectPatrolling();
    ExpectGivenBack();
    App::MgrConfig()->_AssetType = AssetType::Resource;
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

// Meeting points the monster can never reach. One beside the patrol line is swum by: the swim gives
// up as soon as it has passed it, not swimming on. One beyond the patrol's west end is never neared
// (the patrol turns before it): the swim gives up when it stops coming nearer.
struct OffLine {
    const char* name;
    Vector3 offset;      // from the room's meeting point, local
    bool beyondWestEnd;  // else beside the line
};

void PrintTo(const OffLine& point, std::ostream* os) {
    *os << point.name;
}

class SeaMonsterOffLine : public SeaMonsterTest, public ::testing::WithParamInterface<OffLine> {};

TEST_P(SeaMonsterOffLine, TheSwimGivesUp) {
    Open();
    Transform& spot = *play->_SeaMonsterStartTr;
    Vector3 at = spot.localPosition() + GetParam().offset;
    if (GetParam().beyondWestEnd) at.x = monster->_LeftTr->localPosition().x - 3;
    spot.setLocalPosition(at);
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return play->m_SeaMove; }, 4));
    float passedBy = 0;  // how far west of the spot the figure got while it swam there
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (play->m_SeaMove)
                passedBy = std::max(passedBy, spot.position().x - figure->transform().position().x);
            return InControl();
        },
        InteractionEvent::kStuckSeconds + 4));
    if (!GetParam().beyondWestEnd) EXPECT_LT(passedBy, 1) << "given up once past the spot";
    EXPECT_FALSE(MonsterLoad());
    ExpectPatrolling();
    ExpectGivenBack();
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad()) << "the double is released";
}

INSTANTIATE_TEST_SUITE_P(Points, SeaMonsterOffLine,
                         ::testing::Values(OffLine{"Above", {0, 1.5f, 0}, false},
                                           OffLine{"Below", {0, -1.5f, 0}, false},
                                           OffLine{"BeyondTheWestEnd", {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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
