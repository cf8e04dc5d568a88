/*
 * Plays clips that carry timed events and compares the calls recorded by the probe with those the
 * elapsed time should have fired. SetUp puts clips and a controller in the in-memory assets and
 * gives one object both a probe and an animator. A test then starts a state, advances the engine
 * by frames of 0.125 s or by one longer frame, and reads the probe's list. Some tests hook onCall
 * to change state or remove the object while events are still being delivered.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace dino;

namespace {

using Calls = std::vector<std::string>;

class AnimationEventTest : public AnimFixture {
  protected:
    // Clips go in first because parsing the controller looks up its states' clips by path.
    void SetUp() override {
        // The file lists the events out of order; two share a time and keep their file order.
        Clip("Animations/burst", R"({"length": 1, "events": [
            {"time": 0.1, "method": "Count", "int": 3},
            {"time": 0.05, "method": "Land"},
            {"time": 0.1, "method": "Say", "string": "after"},
            {"time": 0.075, "method": "Scale", "float": 0.5},
            {"time": 0.25, "method": "Scale", "int": 2},
            {"time": 0.5, "method": "Land", "string": "ignored"}
        ]})");
        Clip("Animations/loop", R"({"length": 0.5, "loop": true, "events": [
            {"time": 0.5, "method": "Count", "int": 2},
            {"time": 0, "method": "Count", "int": 0},
            {"time": 0.25, "method": "Count", "int": 1}
        ]})");
        Clip("Animations/jump",
             R"({"length": 0.25, "events": [{"time": 0.25, "method": "Say", "string": "jump end"}]})");
        Clip("Animations/land",
             R"({"length": 0.5, "events": [{"time": 0, "method": "Say", "string": "land start"}]})");
        // No Sing method is registered on the probe. The clip still parses, since it doesn't know
        // which object will play it.
        Clip("Animations/deaf",
             R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Sing"}]})");
        Clip("Animations/other",
             R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 7]]}]})");
        auto ctrl = Controller(R"({"states": {
            "Burst": {"clip": "Animations/burst"}, "Loop": {"clip": "Animations/loop"},
            "Jump": {"clip": "Animations/jump", "next": "Land"}, "Land": {"clip": "Animations/land"},
            "Deaf": {"clip": "Animations/deaf"}, "Other": {"clip": "Animations/other"}}})");
        dino = SceneObject::Create("Dino");
        probe = dino->AddComponent<EventProbe>();
        anim = AddAnimator(*dino, ctrl);
    }

    SceneObject* dino = nullptr;
    EventProbe* probe = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimationEventTest, AFrameThatSkipsPastSeveralEventsFiresEachOnceInTimeOrder) {
    anim->Play("Burst");
    // The first frame covers 0 to 0.125 s, past the events at 0.05, 0.075 and both at 0.1.
    engine.RunFrames(1);
    EXPECT_EQ(probe->calls, (Calls{"Land", "Scale(0.5)", "Count(3)", "Say(after)"}));
    engine.RunFrames(1);
    EXPECT_EQ(probe->calls.size(), 5u);
    EXPECT_EQ(probe->calls.back(), "Scale(2)") << "an int reaches a float method converted";
    engine.RunFrames(2);
    EXPECT_EQ(probe->calls.back(), "Land") << "an event on the frame's exact end time fires in that frame";
    engine.RunFrames(8);
    EXPECT_EQ(probe->calls.size(), 6u) << "a non-looping clip fires nothing after its end";
}

TEST_F(AnimationEventTest, LoopingClipFiresItsEventsAgainOnEveryPass) {
    anim->Play("Loop");
    engine.RunFrames(8);  // two whole passes of 0.5 s
    // The seventh call is the event at time 0 of the third pass, which begins exactly where the
    // second ends, at 1 s.
    EXPECT_EQ(probe->calls,
              (Calls{"Count(0)", "Count(1)", "Count(2)", "Count(0)", "Count(1)", "Count(2)", "Count(0)"}));
    probe->calls.clear();
    anim->Play("Loop", 0);
    engine.Frame(1.25f);  // two and a half passes in one frame
    EXPECT_EQ(probe->calls, (Calls{"Count(0)", "Count(1)", "Count(2)", "Count(0)", "Count(1)", "Count(2)",
                                   "Count(0)", "Count(1)"}));
}

TEST_F(AnimationEventTest, EventsAtAClipsEndComeBeforeThoseAtTheStartOfTheNextState) {
    anim->Play("Jump");
    // 0.25 s finishes Jump and the remaining 0.125 s falls in Land, so both events are due in one
    // frame.
    engine.Frame(0.375f);
    EXPECT_EQ(probe->calls, (Calls{"Say(jump end)", "Say(land start)"}));
    EXPECT_TRUE(anim->IsInState("Land"));
}

TEST_F(AnimationEventTest, EventWithoutReceiverWarnsOnceNamingClipTimeAndMethod) {
    anim->Play("Deaf");
    // 1.5 s is three passes, so the event misses its receiver three times yet leaves a single
    // warning.
    engine.RunFrames(12);
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* part : {"Animations/deaf", "0.25", "Sing", "Dino"})
        EXPECT_NE(warnings[0].find(part), std::string::npos) << part << " in: " << warnings[0];
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(AnimationEventTest, AHandlerThatPlaysAnotherStateEndsTheOldClipsEvents) {
    probe->onCall = [&](const std::string& call) {
        if (call == "Land") anim->Play("Other");
    };
    anim->Play("Burst");
    engine.RunFrames(1);
    // Scale, Count and Say were also due in this frame, but belonged to the clip that was left.
    EXPECT_EQ(probe->calls, (Calls{"Land"}));
    EXPECT_TRUE(anim->IsInState("Other"));
    EXPECT_FLOAT_EQ(dino->transform().localPosition().x, 7)
        << "the new state's first pose is written at once";
}

TEST_F(AnimationEventTest, AHandlerMaySwitchOffOrDestroyTheAnimatorsObject) {
    probe->onCall = [&](const std::string&) { dino->SetActive(false); };
    anim->Play("Burst");
    engine.RunFrames(1);
    EXPECT_EQ(probe->calls, (Calls{"Land"}));

    // The raw pointers dangle once the handler destroys the object, so the checks use a Ref, which
    // tests false by then, and the module's count.
    Ref<SceneObject> handle(dino);
    probe->onCall = [&](const std::string&) { DestroyImmediate(dino); };
    dino->SetActive(true);
    anim->Play("Loop");
    engine.RunFrames(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(module.animatorCount(), 0u);
}

}  // namespace
