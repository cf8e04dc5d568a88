// The kit's walk: arriving, the nearer of two points, and giving up when the dinosaur gets nowhere.
#include <gtest/gtest.h>

#include <string>

#include "InteractionFixture.h"
#include "KitProbe.h"
#include "harness/LogLines.h"

namespace dino::test {
namespace {

// The start point at x 2 with its area; a prop the play hides; optionally a wall between the
// dinosaur (at x 8) and the point, and a second point at x 12.
std::string Props(const std::string& startY, bool wall, const std::string& probeFields = "") {
    return R"(
    { "id": "start", "name": "StartPos", "position": [2, )" +
           startY + R"(],
      "components": [ { "type": "BoxCollider2D", "size": [2.2, 1.6], "isTrigger": true } ] },
    { "id": "other", "name": "OtherPos", "position": [12, 0.67],
      "components": [ { "type": "BoxCollider2D", "size": [1.0, 1.6], "isTrigger": true } ] },
    { "template": "Prefabs/hint_button", "id": "button", "name": "Button", "position": [2.4, 1.2] },
    { "id": "prop", "name": "Prop", "position": [0, 3],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/body" } ] },)" +
           (wall ? R"(
    { "name": "Wall", "position": [5, 1.5], "components": [ { "type": "BoxCollider2D", "size": [0.4, 3] } ] },)"
                 : "") +
           R"(
    { "name": "Probe", "components": [ { "type": "KitProbe", "_StartPos": "#start", "_Button": "#button",
        "_OtherPos": "#other", "_Prop": "#prop")" +
           probeFields + " } ] }";
}

class KitWalk : public InteractionTest {
  protected:
    void Open(const std::string& startY, bool wall, const std::string& fields = "", float playerX = 8) {
        Load(Props(startY, wall, fields), playerX);
        probe = game.Find("Probe").GetComponent<KitProbe>();
        prop = &game.Find("Prop");
        ASSERT_TRUE(probe);
    }
    // The play started as a tap would start it (the hint's branch), without walking into its area.
    void Start() { UIEventListenerTap(); }
    void UIEventListenerTap() {
        probe->Hint().Show();
        game.StepSeconds(0.3f);
        Tap(game.Find("Button"));
    }
    bool GaveControlBack() const {
        return control->_ControlMode == ControlMode::PlayerControl && control->_State == State::Stop &&
               !control->_Left && !control->_Right;
    }

    KitProbe* probe = nullptr;
    SceneObject* prop = nullptr;
    LogLines logs;
};

TEST_F(KitWalk, ArrivesOnThePointFacingAsAskedAndPlaysOn) {
    Open("0.67", false);
    Start();
    ASSERT_EQ(probe->log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(probe->m_Open);
    EXPECT_FALSE(prop->activeSelf()) << "hidden from the start of the play";
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.size() >= 2; }, 5));
    EXPECT_EQ(probe->log.back(), "arrived");
    EXPECT_NEAR(player->transform().position().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.back() == "done"; }, 2));
    EXPECT_TRUE(prop->activeSelf()) << "restored at the end";
    EXPECT_TRUE(GaveControlBack());
}

TEST_F(KitWalk, WalksToAWorldPointToo) {
    Open("0.67", false, R"(, "toPoint": true)");
    Start();
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.size() >= 2; }, 5));
    EXPECT_EQ(probe->log.back(), "arrived");
    EXPECT_NEAR(player->transform().position().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
}

// A wall between the dinosaur and its point: the walk stops making progress, gives up once with a
// warning naming the script, its object and the point, and everything is as before the tap.
TEST_F(KitWalk, AWalkBlockedByAWallGivesControlBackWithOneWarning) {
    Open("0.67", true);
    Start();
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.size() >= 2; }, 6));
    EXPECT_EQ(probe->log.back(), "gave up");
    EXPECT_GT(player->transform().position().x, 5) << "still behind the wall";
    EXPECT_TRUE(GaveControlBack());
    EXPECT_FALSE(probe->m_Open);
    EXPECT_TRUE(prop->activeSelf()) << "the prop is restored";
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(probe->m_OpenPassiveTrigger);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "KitProbe on Probe: the walk to \"StartPos\" got nowhere"), 1);
    game.StepSeconds(3);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "got nowhere"), 1) << "one warning, not one a step";
}

// A point above the dinosaur's path is passed without ever coming within reach: given up at once
// instead of walking on and on.
TEST_F(KitWalk, APointOffTheStandingLineIsGivenUpOnceWalkedPast) {
    Open("2.5", false);
    Start();
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.size() >= 2; }, 5));
    EXPECT_EQ(probe->log.back(), "gave up");
    EXPECT_LT(player->transform().position().x, 2) << "it walked by in x";
    EXPECT_GT(player->transform().position().x, 1.5f) << "and stopped right after";
    EXPECT_TRUE(GaveControlBack());
}

struct NearerCase {
    float playerX;
    Reached expected;
    float facing;
};

class KitWalkNearer : public KitWalk, public ::testing::WithParamInterface<NearerCase> {};

// The points are at x 2 and 12; at 7 both are 5 away and the second one is taken.
TEST_P(KitWalkNearer, WalksToTheNearerPointAndSaysWhichOne) {
    Open("0.67", false, R"(, "nearer": true)", GetParam().playerX);
    Start();
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.size() >= 2; }, 6));
    EXPECT_EQ(probe->log.back(), "arrived");
    EXPECT_EQ(probe->reached, GetParam().expected);
    const float x = GetParam().expected == Reached::First ? 2 : 12;
    EXPECT_NEAR(player->transform().position().x, x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, GetParam().facing);
}

INSTANTIATE_TEST_SUITE_P(Sides, KitWalkNearer,
                         ::testing::Values(NearerCase{5, Reached::First, -1},
                                           NearerCase{9, Reached::Second, 1},
                                           NearerCase{7, Reached::Second, 1}));

}  // namespace
}  // namespace dino::test
