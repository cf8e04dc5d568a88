// The kit's hint buttons: several per script, each its own branch; arming on every stay with the
// script's condition; the fade runs once per change of what is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InteractionFixture.h"
#include "KitProbe.h"

namespace dino::test {
namespace {

// Two props, each a start area with its hint: at x 2 and at x 12. The dinosaur starts between them.
std::string Props(const std::string& probeFields = "") {
    return R"(
    { "id": "start", "name": "StartPos", "position": [2, 0.67],
      "components": [ { "type": "BoxCollider2D", "size": [2.2, 1.6], "isTrigger": true } ] },
    { "template": "Prefabs/hint_button", "id": "button", "name": "Button", "position": [2.4, 1.2] },
    { "id": "other", "name": "OtherPos", "position": [12, 0.67],
      "components": [ { "type": "BoxCollider2D", "size": [2.2, 1.6], "isTrigger": true } ] },
    { "template": "Prefabs/hint_button", "id": "button2", "name": "OtherButton", "position": [12.4, 1.2] },
    { "name": "Probe", "components": [ { "type": "KitProbe", "_StartPos": "#start", "_Button": "#button",
        "_OtherPos": "#other", "_OtherButton": "#button2")" +
           probeFields + " } ] }";
}

class KitHint : public InteractionTest {
  protected:
    void Open(const std::string& fields = "") {
        Load(Props(fields), 7);
        probe = game.Find("Probe").GetComponent<KitProbe>();
        first = &game.Find("Button");
        second = &game.Find("OtherButton");
        ASSERT_TRUE(probe);
    }
    KitProbe* probe = nullptr;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
};

TEST_F(KitHint, EachButtonOfAScriptStartsItsOwnBranch) {
    Open();
    ASSERT_EQ(probe->hintCount(), 2u);
    ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*second); }));
    EXPECT_FALSE(ColliderOn(*first)) << "only the hint whose area holds the feet";
    game.StepSeconds(0.3f);
    Tap(*second);
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front(), "second");
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.back() == "done"; }, 5));
    EXPECT_NEAR(player->transform().position().x, 12, 1e-4f) << "walked to the second point";

    probe->log.clear();
    ASSERT_TRUE(WalkUntil(
        false, [&] { return ColliderOn(*first); }, 8));
    game.StepSeconds(0.3f);
    Tap(*first);
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front(), "first");
    ASSERT_TRUE(game.StepUntil([&] { return probe->log.back() == "done"; }, 5));
    EXPECT_NEAR(player->transform().position().x, 2, 1e-4f);
}

// Armed on every stay: the hint follows the condition while the feet stay in the area, and stays
// hidden (and untappable) while it is false.
TEST_F(KitHint, AStayArmedHintWithAFalseConditionStaysHidden) {
    Open(R"(, "armOnStay": true)");
    probe->gate = false;
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x <= 2.5f; }));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(ColliderOn(*first));
    EXPECT_FLOAT_EQ(AlphaOf(*first), 0);
    Tap(*first);
    EXPECT_TRUE(probe->log.empty());

    probe->gate = true;
    game.StepSeconds(0.1f);
    EXPECT_TRUE(ColliderOn(*first)) << "shown as soon as the condition holds";
    probe->gate = false;
    game.StepSeconds(0.05f);
    EXPECT_FALSE(ColliderOn(*first)) << "and hidden again as soon as it does not";
}

// Re-armed on every physics step, the fade still runs once: 0.2 s to full, not a creep that a tween
// restarted each step would make.
TEST_F(KitHint, ArmingOnEveryStayFadesInOnce) {
    Open(R"(, "armOnStay": true)");
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*first); }));
    game.StepSeconds(0.1f);
    EXPECT_GT(AlphaOf(*first), 0.3f);
    EXPECT_LT(AlphaOf(*first), 0.8f);
    game.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(AlphaOf(*first), 1);
}

// Another script may show a hint with an alpha of its own and hide it again.
TEST_F(KitHint, ShowAndHideFromOutside) {
    Open();
    probe->Hint(1).Show(0.5f);
    game.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(AlphaOf(*second), 0.5f);
    EXPECT_TRUE(ColliderOn(*second));
    probe->Hint(1).Hide();
    EXPECT_FALSE(ColliderOn(*second)) << "untappable at once";
    game.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(AlphaOf(*second), 0);
}

// A hint shown without the feet (as one with no start area is) refuses taps while the dinosaur is
// not to be seen, under the child's control or not: deactivated, or only its figure hidden while a
// double stands in for it. Seen again, the same tap starts the play.
TEST_F(KitHint, ATapWhileTheDinosaurIsHiddenStartsNothing) {
    const struct {
        const char* name;
        std::function<void(SceneObject&, Player_Controller&, bool)> hide;
    } cases[] = {
        {"deactivated", [](SceneObject& p, Player_Controller&, bool hidden) { p.SetActive(!hidden); }},
        {"figure hidden", [](SceneObject&, Player_Controller& c, bool hidden) { c.ShowFigure(!hidden); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        probe->Hint(1).Show();
        game.StepSeconds(0.25f);
        c.hide(*player, *control, true);
        game.StepFrames(1);
        ASSERT_EQ(control->_ControlMode, ControlMode::PlayerControl);
        Tap(*second);
        EXPECT_TRUE(probe->log.empty()) << "nothing started for a hidden dinosaur";
        c.hide(*player, *control, false);
        game.StepFrames(1);
        Tap(*second);
        ASSERT_FALSE(probe->log.empty());
        EXPECT_EQ(probe->log.front(), "second");
    }
}

}  // namespace
}  // namespace dino::test
