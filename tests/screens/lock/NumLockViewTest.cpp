/*
 * Opens the number gate from its packaged template and plays it as a user would: reading the
 * puzzle, pressing answers, closing it. Two things are watched throughout: the gate reference,
 * which turns false once the object is destroyed, and a counter raised by the action handed to the
 * gate. Most timing checks step to just before and just after a deadline, so that both an early
 * and a late dismissal fail.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/object/World.h"
#include "platform/ui/UILabel.h"
#include "screens/lock/NumLockView.h"
#include "screens/lock/UiScreenKit.h"

namespace dino::test {
namespace {

class NumLockViewTest : public UiScreenTest {
  protected:
    // A gate from the packaged template, after its first frame (the puzzle is drawn then).
    NumLockView& Open(std::function<void()> action) {
        SceneObject* go = App::MgrPrefab()->CreateNumLockView(std::move(action));
        EXPECT_NE(go, nullptr);
        gate = go;
        game->StepFrames(1);
        return *go->GetComponent<NumLockView>();
    }
    NumLockView& OpenCounting() {
        // The action holds this fixture, and the counter runs on over all gates opened in one
        // test.
        return Open([this] { ++passed; });
    }
    SceneObject& Button(NumLockView& v, int i) { return *v._Anses[static_cast<size_t>(i)]; }
    // The next button round: 0 gives 1, 1 gives 2 and 2 wraps to 0, so it is never the right one.
    int Wrong(NumLockView& v) { return (v.m_TrueAnsID + 1) % 3; }

    // Refers to the latest gate only. References returned by Open or Button must not be used once
    // this has turned false.
    Ref<SceneObject> gate;
    int passed = 0;
};

// A label that doesn't start with a number makes std::stoi throw, which fails the test.
int LabelInt(const Ref<UILabel>& l) {
    return std::stoi(l->text);
}

// Over many seeds: the addends, the sum on the right button, the wrong answers 1 to 5 away from it
// and from each other distinct; and every value of each range turns up, so no bound is off by one.
TEST_F(NumLockViewTest, PuzzleDrawsOverManySeeds) {
    std::set<int> as, bs, offsets, rightIds;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        // Seeded before the gate opens, because the puzzle is drawn during Open; the seed in the
        // trace is then enough to repeat a failing draw.
        Random::Seed(seed);
        NumLockView& v = OpenCounting();
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int a = LabelInt(v._AddNum1), b = LabelInt(v._AddNum2);
        ASSERT_GE(a, 10);
        ASSERT_LE(a, 20);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 10);
        ASSERT_GE(v.m_TrueAnsID, 0);
        ASSERT_LE(v.m_TrueAnsID, 2);
        std::array<int, 3> shown{};
        for (int i = 0; i < 3; ++i) {
            shown[static_cast<size_t>(i)] = LabelInt(v._AnsNums[static_cast<size_t>(i)]);
            // The text on the button has to agree with the number the view itself holds for it.
            EXPECT_EQ(shown[static_cast<size_t>(i)], v.answerAt(i));
        }
        const int sum = a + b;
        EXPECT_EQ(shown[static_cast<size_t>(v.m_TrueAnsID)], sum);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u) << "three distinct answers";
        for (int n : shown) {
            EXPECT_LE(std::abs(n - sum), 5);
            // The smallest sum is 10 + 1 = 11 and the largest 20 + 10 = 30; five either way gives
            // 6 and 35.
            EXPECT_GE(n, 6);
            EXPECT_LE(n, 35);
            // The right answer is left out, so the set holds wrong distances only and must end up
            // without 0.
            if (n != sum) offsets.insert(n - sum);
        }
        as.insert(a);
        bs.insert(b);
        rightIds.insert(v.m_TrueAnsID);
        DestroyImmediate(gate.get());
    }
    // Both ends count: 10 to 20 is 11 values. The range checks in the loop catch a bound that is
    // too wide, these sizes one that is too narrow.
    EXPECT_EQ(as.size(), 11u) << "A is 10 to 20";
    EXPECT_EQ(bs.size(), 10u) << "B is 1 to 10";
    EXPECT_EQ(offsets, (std::set<int>{-5, -4, -3, -2, -1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rightIds, (std::set<int>{0, 1, 2}));
}

TEST_F(NumLockViewTest, CaptionFollowsTheSystemLanguage) {
    struct Case {
        SystemLanguage language;
        bool chinese;
    };
    const Case cases[] = {{SystemLanguage::Chinese, true},
                          {SystemLanguage::ChineseSimplified, true},
                          {SystemLanguage::ChineseTraditional, false},
                          {SystemLanguage::English, false},
                          {SystemLanguage::Unknown, false}};
    for (const Case& c : cases) {
        // Set before the gate is opened, since the caption is checked right after its first frame.
        Device::OverrideLanguage(c.language);
        NumLockView& v = OpenCounting();
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        EXPECT_EQ(v._HiCn->activeSelf(), c.chinese);
        EXPECT_EQ(v._HiEn->activeSelf(), !c.chinese);
        DestroyImmediate(gate.get());
    }
}

TEST_F(NumLockViewTest, WrongPressShakesAndDismissesAfterPointSixSecondsWithoutTheAction) {
    NumLockView& v = OpenCounting();
    SceneObject& wrong = Button(v, Wrong(v));
    Press(wrong);  // the finger stays down
    ASSERT_TRUE(gate);
    game->StepSeconds(0.1f);
    EXPECT_GT(wrong.transform().localScale().x, 1.05f) << "the press pulse grows the button";
    auto* anim = gate->GetComponent<Animator>();
    EXPECT_EQ(anim->currentStateName(), "Shake");
    game->StepSeconds(0.4f);
    EXPECT_NEAR(wrong.transform().localScale().x, 1, 1e-3f) << "and shrinks it back";
    EXPECT_TRUE(gate) << "still there before 0.6 s";
    // 0.1 + 0.4 + 0.15 = 0.65 s have now been stepped, past the 0.6 s limit; the check before
    // stood at 0.5 s.
    game->StepSeconds(0.15f);
    EXPECT_FALSE(gate) << "gone 0.6 s after the press";
    // A further second, to catch an action that would fire late, after the gate has gone.
    game->StepSeconds(1);
    EXPECT_EQ(passed, 0);
}

TEST_F(NumLockViewTest, CloseDestroysAtOnceAndNeverRunsTheAction) {
    NumLockView& v = OpenCounting();
    Press(*v._Close);
    game->StepFrames(1);
    EXPECT_FALSE(gate);
    game->StepSeconds(1);
    EXPECT_EQ(passed, 0);
}

TEST_F(NumLockViewTest, RightAnswerFliesToTheBlankAndRunsTheActionOnce) {
    NumLockView& v = OpenCounting();
    SceneObject& right = Button(v, v.m_TrueAnsID);
    // Taken before the press, as the target the button's local position has to reach.
    const Vector3 blank = v._QuePos->localPosition();
    Press(right);
    game->StepSeconds(0.3f);
    EXPECT_TRUE(gate) << "a right press alone closes nothing";
    Release(right);
    // The steps after the release add up to 0.4, 0.55 and 0.65 s, which lie around the action at
    // 0.5 s and the dismissal at 0.6 s. In between, the action has run while the gate is still
    // there.
    game->StepSeconds(0.4f);
    EXPECT_NEAR(right.transform().localPosition().x, blank.x, 1e-3f);
    EXPECT_NEAR(right.transform().localPosition().y, blank.y, 1e-3f);
    EXPECT_EQ(passed, 0) << "the action waits 0.5 s after the release";
    game->StepSeconds(0.15f);
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(gate);
    game->StepSeconds(0.1f);
    EXPECT_FALSE(gate) << "gone 0.6 s after the release";
    game->StepSeconds(1);
    EXPECT_EQ(passed, 1);
}

TEST_F(NumLockViewTest, AfterAWrongPressTheRightAnswerChangesNothing) {
    NumLockView& v = OpenCounting();
    Tap(Button(v, Wrong(v)));
    // The gate is still up during its 0.6 s delay, so this button exists and can be tapped, but
    // the first choice stands.
    Tap(Button(v, v.m_TrueAnsID));
    game->StepSeconds(1);
    EXPECT_FALSE(gate);
    EXPECT_EQ(passed, 0);
}

TEST_F(NumLockViewTest, EmptyActionClosesNormallyAfterTheRightAnswer) {
    // Calling an empty std::function throws std::bad_function_call, yet the gate must still be
    // gone 0.7 s after the tap.
    NumLockView& v = Open({});
    Tap(Button(v, v.m_TrueAnsID));
    game->StepSeconds(0.7f);
    EXPECT_FALSE(gate);
}

}  // namespace
}  // namespace dino::test
