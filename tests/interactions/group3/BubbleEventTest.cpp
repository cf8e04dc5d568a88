#include "interactions/group3/BubbleEvent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {
namespace {

// A puff at (3, 2) with its pattern bubble kept inactive beside it, off its origin.
std::string PuffScene(const std::string& fields) {
    return R"({ "objects": [
      { "name": "Puff", "position": [3, 2],
        "components": [ { "type": "BubbleEvent", "_Bubble": "#pattern")" +
           fields + R"( } ],
        "children": [ { "id": "pattern", "name": "Pattern", "position": [0.5, 0.7], "active": false } ] } ] })";
}

std::vector<SceneObject*> Copies(SceneObject& puff) {
    std::vector<SceneObject*> copies;
    for (const auto& child : puff.children())
        if (child->name() == "Pattern(Clone)") copies.push_back(child.get());
    return copies;
}

struct BurstCase {
    const char* name;
    std::string fields;  // the scene's settings of the puff, empty for the defaults
    int number;
    float dur;
};
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

class BubbleBurst : public ::testing::TestWithParam<BurstCase> {};

// After the drawn whole seconds, one bubble every _Dur seconds, _BubbleNumber in all and no more;
// each a switched-on copy of the pattern at the puff's origin.
TEST_P(BubbleBurst, BlowsItsBubblesOneByOneAfterTheDrawnDelay) {
    const BurstCase& c = GetParam();
    HeadlessGame game;
    ASSERT_TRUE(game.LoadSceneText(PuffScene(c.fields)));
    game.StepFrames(1);  // started: the delay is drawn
    SceneObject& puff = game.Find("Puff");
    auto* event = puff.GetComponent<BubbleEvent>();
    ASSERT_TRUE(event);
    const float delay = static_cast<float>(event->m_DelatTime);
    constexpr float kSlack = 0.05f;  // a few frames either side of each moment

    game.StepSeconds(delay + c.dur - kSlack);
    EXPECT_TRUE(Copies(puff).empty()) << "nothing before the first bubble's moment";
    for (int i = 1; i <= c.number; ++i) {
        game.StepSeconds(2 * kSlack);
        ASSERT_EQ(Copies(puff).size(), static_cast<size_t>(i)) << "bubble " << i;
        SceneObject* bubble = Copies(puff).back();
        EXPECT_TRUE(bubble->activeSelf());
        EXPECT_EQ(bubble->parent(), &puff);
        EXPECT_NEAR(Vector3::Distance(bubble->transform().localPosition(), {0, 0, 0}), 0, 1e-5f);
        if (i < c.number) game.StepSeconds(c.dur - 2 * kSlack);
    }
    game.StepSeconds(5);
    EXPECT_EQ(Copies(puff).size(), static_cast<size_t>(c.number)) << "one burst only, never removed";
    ASSERT_TRUE(puff.FindChild("Pattern"));
    EXPECT_FALSE(puff.FindChild("Pattern")->activeSelf()) << "the pattern itself stays put away";
}

INSTANTIATE_TEST_SUITE_P(Settings, BubbleBurst,
                         ::testing::Values(BurstCase{"Defaults", "", 4, 0.2f},
                                           BurstCase{"TwoSlowOnes", R"(, "_BubbleNumber": 2, "_Dur": 0.5)", 2,
                                                     0.5f},
                                           BurstCase{"Six", R"(, "_BubbleNumber": 6, "_Dur": 0.3)", 6, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay is a whole number of seconds from 0 up to 3: every one of them turns up over many
// starts, and nothing else.
TEST(BubbleEventTest, TheDelayIsZeroToThreeWholeSeconds) {
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        HeadlessGame game({.seed = seed});
        ASSERT_TRUE(game.LoadSceneText(PuffScene("")));
        game.StepFrames(1);
        const int d = game.Find("Puff").GetComponent<BubbleEvent>()->m_DelatTime;
        ASSERT_GE(d, 0);
        ASSERT_LT(d, BubbleEvent::kMaxDelay);
        drawn.insert(d);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

// With no delay drawn the first bubble comes 0.2 s after the start and the fourth at 0.8 s.
TEST(BubbleEventTest, WithoutADelayTheBurstTakesPointEightSeconds) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        HeadlessGame game({.seed = seed});
        ASSERT_TRUE(game.LoadSceneText(PuffScene("")));
        game.StepFrames(1);
        SceneObject& puff = game.Find("Puff");
        if (puff.GetComponent<BubbleEvent>()->m_DelatTime != 0) continue;
        game.StepSeconds(0.17f);
        EXPECT_TRUE(Copies(puff).empty());
        game.StepSeconds(0.06f);
        EXPECT_EQ(Copies(puff).size(), 1u);
        game.StepSeconds(0.54f);
        EXPECT_EQ(Copies(puff).size(), 3u);
        game.StepSeconds(0.06f);
        EXPECT_EQ(Copies(puff).size(), 4u);
        return;
    }
    FAIL() << "no seed drew a delay of 0";
}

// No pattern: a clear error, no bubbles, nothing breaks.
TEST(BubbleEventTest, NoPatternBlowsNothing) {
    HeadlessGame game;
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [
      { "name": "Puff", "components": [ { "type": "BubbleEvent" } ] } ] })"));
    game.StepSeconds(5);
    EXPECT_TRUE(game.Find("Puff").children().empty());
}

}  // namespace
}  // namespace dino::test
