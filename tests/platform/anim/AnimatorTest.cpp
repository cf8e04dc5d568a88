/*
 * Drives an animator through its states and checks the position it writes, its current state and
 * its normalized time. SetUp builds clips whose x ranges don't overlap, so x = 10.375 can only
 * mean Walk at 0.375 s. Tests call Play, advance the engine, mostly in frames of 0.125 s, and
 * compare; in between they may move the object, switch the animator off or change speeds. The last
 * two set fields through reflection and count the animators the module holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "AnimFixture.h"

#include "platform/reflect/Contexts.h"
#include "platform/time/Clock.h"

using namespace dino;

namespace {

// x runs 0..1 in Idle and 10..11 in Walk (both loop over 1 s); y jumps 0 -> 1 in Jump (0.25 s) and
// falls 1 -> 0 in Land (0.5 s); Wave moves x 5 -> 6 in 0.5 s and ends there.
constexpr const char* kController = R"({
    "default": "Idle",
    "states": {
        "Idle": { "clip": "Animations/idle" },
        "Walk": { "clip": "Animations/walk" },
        "Jump": { "clip": "Animations/jump", "next": "Land" },
        "Land": { "clip": "Animations/land", "next": "Idle" },
        "Wave": { "clip": "Animations/wave" }
    }
})";

class AnimatorTest : public AnimFixture {
  protected:
    void SetUp() override {
        // Clips must be resolvable before the controller that names them is parsed.
        Clip("Animations/idle", R"({"length": 1, "loop": true,
            "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
        Clip("Animations/walk", R"({"length": 1, "loop": true,
            "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 11]]}]})");
        Clip("Animations/jump", R"({"length": 0.25,
            "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.25, 1]]}]})");
        Clip("Animations/land", R"({"length": 0.5,
            "curves": [{"property": "localPosition.y", "keys": [[0, 1], [0.5, 0]]}]})");
        Clip("Animations/wave", R"({"length": 0.5,
            "curves": [{"property": "localPosition.x", "keys": [[0, 5], [0.5, 6]]}]})");
        controller = Controller(kController);
        dino = SceneObject::Create("Dino");
        // Attaching it enabled starts Idle at once, so tests begin in that state before running a
        // frame.
        anim = AddAnimator(*dino, controller);
    }

    float X() const { return dino->transform().localPosition().x; }
    float Y() const { return dino->transform().localPosition().y; }
    void SetX(float x) { dino->transform().setLocalPosition({x, Y(), 0}); }

    std::shared_ptr<AnimatorController> controller;
    SceneObject* dino = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, DefaultStateStartsWhenEnabled) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(anim->IsPlaying());
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateDoesNotRestartIt) {
    anim->Play("Walk");
    engine.RunFrames(2);
    // Had this restarted the state, x would be 10.125 after the next frame instead of 10.375.
    anim->Play("Walk");
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 10.375f);

    anim->Play("Walk", 0);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 10.125f) << "a normalized time forces the restart";

    anim->Play("Walk", 0.5f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 10.625f);
}

TEST_F(AnimatorTest, AnEndedStateIsNotRestartedByPlayingItAgain) {
    anim->Play("Wave");
    engine.RunFrames(6);
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play("Wave");
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(anim->IsInState("Wave"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.f);
}

TEST_F(AnimatorTest, UnknownStateWarnsOncePerAnimatorAndNameAndPlaysNothing) {
    anim->Play("Walk");
    engine.RunFrames(1);
    for (int i = 0; i < 3; ++i) anim->Play("Wlak");
    engine.RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_FLOAT_EQ(X(), 10.25f) << "the current state goes on";
    EXPECT_EQ(WarningsContaining("\"Wlak\""), 1);
    EXPECT_EQ(WarningsContaining("'Dino'"), 1) << "the warning names the animator's object";

    // Warnings are remembered per animator: the second one adds its own for the same name, while a
    // new name warns again on the first.
    auto* other = AddAnimator(*SceneObject::Create("Other"), controller);
    other->Play("Wlak");
    anim->Play("Rnu");
    EXPECT_EQ(WarningsContaining("\"Wlak\""), 2);
    EXPECT_EQ(WarningsContaining("\"Rnu\""), 1);
}

TEST_F(AnimatorTest, NextStatesFollowWhenANonLoopingClipEnds) {
    anim->Play("Jump");
    struct Step {
        int frame;
        const char* state;
        float x, y;
    };
    // The end pose of each clip stays on what the next one does not animate (Idle leaves y alone).
    const Step steps[] = {{1, "Jump", 0, 0.5f},
                          {2, "Land", 0, 1},
                          {3, "Land", 0, 0.75f},
                          {6, "Idle", 0, 0},
                          {7, "Idle", 0.125f, 0}};
    // Steps give absolute frame numbers, so only the difference is run. Jump takes two frames and
    // Land four: frame 2 ends Jump at exactly 0.25 s and shows Land's first pose, y = 1, and frame
    // 6 likewise shows the start of Idle.
    int frame = 0;
    for (const Step& s : steps) {
        engine.RunFrames(s.frame - frame);
        frame = s.frame;
        EXPECT_EQ(anim->currentStateName(), s.state) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(X(), s.x) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(Y(), s.y) << "frame " << s.frame;
    }
}

TEST_F(AnimatorTest, TimeLeftOverAtAClipsEndCarriesIntoTheNextState) {
    anim->Play("Jump");
    // Jump uses 0.25 s and Land gets the other 0.25 s, half its length, so y is halfway from 1 to
    // 0.
    engine.Frame(0.5f);
    EXPECT_TRUE(anim->IsInState("Land"));
    EXPECT_FLOAT_EQ(Y(), 0.5f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, NonLoopingStateWithoutNextHoldsItsEndPoseAndLetsScriptsMoveOn) {
    anim->Play("Wave");
    engine.RunFrames(6);
    EXPECT_FLOAT_EQ(X(), 6);
    // The animator wrote x = 6 when the clip ended; writing it again in later frames would undo
    // this 3.
    SetX(3);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(), 3) << "the end pose is written once";
}

TEST_F(AnimatorTest, SwitchedOffAnimatorNeitherAdvancesNorWritesAndRestartsWhenBackOn) {
    using SwitchOff = void (*)(Animator&, bool on);
    const SwitchOff ways[] = {
        [](Animator& a, bool on) { a.setEnabled(on); },
        [](Animator& a, bool on) { a.gameObject().SetActive(on); },
    };
    for (SwitchOff turn : ways) {
        anim->Play("Walk", 0);
        engine.RunFrames(2);
        turn(*anim, false);
        // No clip gives -7, so any write while switched off would show.
        SetX(-7);
        engine.RunFrames(4);
        EXPECT_FLOAT_EQ(X(), -7);
        EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
        EXPECT_FALSE(anim->IsPlaying());

        // Coming back on drops Walk and its 0.25 s: Idle starts from 0 and one frame makes x
        // 0.125.
        turn(*anim, true);
        engine.RunFrames(1);
        EXPECT_TRUE(anim->IsInState("Idle")) << "enabling starts the default state";
        EXPECT_FLOAT_EQ(X(), 0.125f);
    }
}

TEST_F(AnimatorTest, StateRequestedWhileSwitchedOffPlaysWhenEnabled) {
    anim->setEnabled(false);
    // A request made while off takes the place of the default state on enabling, and its time
    // starts then: the two frames run before that add nothing.
    anim->Play("Walk");
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(), 0);
    anim->setEnabled(true);
    engine.RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_FLOAT_EQ(X(), 10.125f);
}

TEST_F(AnimatorTest, AnimatorStateAndTimeScaleSpeedsMultiply) {
    struct Case {
        float animatorSpeed, stateSpeed, timeScale, expectedTime;
    };
    // Expected time is two frames, 0.25 s, times the product of the three factors: 2 * 0.5 * 1
    // leaves 0.25. A negative animator speed acts as 0 rather than playing backwards; the parser
    // refuses negative state speeds, so no row has one. Rows at 0 still expect x = 10, since the
    // first pose is written without time moving.
    const Case cases[] = {
        {1, 1, 1, 0.25f},     {2, 1, 1, 0.5f}, {1, 0.5f, 1, 0.125f}, {2, 0.5f, 1, 0.25f},
        {1, 1, 0.5f, 0.125f}, {0, 1, 1, 0},    {-1, 1, 1, 0},        {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        auto ctrl =
            Controller(R"({"default": "Walk", "states": {"Walk": {"clip": "Animations/walk", "speed": )" +
                       std::to_string(c.stateSpeed) + "}}}");
        auto* obj = SceneObject::Create("Walker");
        auto* a = AddAnimator(*obj, ctrl);
        a->speed = c.animatorSpeed;
        Time::setTimeScale(c.timeScale);
        engine.RunFrames(2);
        // The time scale is global, so it goes back to 1 before the next row or test can run with
        // it.
        Time::setTimeScale(1);
        EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10 + c.expectedTime)
            << "animator " << c.animatorSpeed << " state " << c.stateSpeed << " time scale " << c.timeScale;
        DestroyImmediate(obj);
    }
}

TEST_F(AnimatorTest, ControllerAndSpeedSetThroughReflectionAreUsed) {
    // Keyed as the resolver looks it up, type then path, so the codec's read below finds it.
    assets["AnimatorController:Animations/test"] = controller;
    auto* obj = SceneObject::Create("Late");
    auto* a = AddAnimator(*obj, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(a->currentStateName(), "");

    // As a data file writes it: through the registered field's codec, assets by resource path.
    const FieldInfo* field = Animator::StaticType().FindField("runtimeAnimatorController");
    ASSERT_TRUE(field);
    ReadContext ctx("test");
    ctx.loadAsset = [](std::string_view type, std::string_view path, std::string& error) {
        return AssetResolver::Resolve(type, path, error);
    };
    ASSERT_TRUE(field->codec->Read(nlohmann::json("Animations/test"), field->address(*a), ctx));
    std::string error;
    ASSERT_TRUE(SetFieldJson(*a, "speed", "2", &error)) << error;
    // The controller arrived after enabling, so the animator has to pick it up by this frame and
    // start the default state; 0.125 s at speed 2 gives x = 0.25.
    engine.RunFrames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 0.25f);
}

TEST_F(AnimatorTest, ModuleDropsAnimatorsThatAreDisabledOrDestroyed) {
    auto* never = SceneObject::Create("Never");
    AddAnimator(*never, controller, /*enabled=*/false);
    auto* gone = SceneObject::Create("Gone");
    AddAnimator(*gone, controller);
    // Counts the fixture's animator and Gone's; Never's was attached disabled and isn't held.
    EXPECT_EQ(module.animatorCount(), 2u);
    DestroyImmediate(never);
    DestroyImmediate(gone);
    anim->setEnabled(false);
    EXPECT_EQ(module.animatorCount(), 0u);
    // Running with none left would reach a destroyed animator if the module still kept a pointer
    // to it.
    engine.RunFrames(1);
}

}  // namespace
