// The conditions about what a child sees (an animator's state, which way a figure faces) and the
// look-back window of clipStarted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TourFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "tour/TourCondition.h"

namespace dino {

// Plays a short silent clip named "pop" _Delay seconds after it starts.
class TourSpeaker : public Script {
    DINO_COMPONENT(TourSpeaker)
  public:
    // Seconds of game time from Start to the clip. Scene text sets it by name through the
    // registration below, so each test picks where in its tour the sound falls.
    float _Delay = 0;

  protected:
    void Start() override {
        auto* source = gameObject().AddComponent<AudioSource>();
        // 480 samples at 48000 a second make a clip of 10 ms. It is over long before the tests ask
        // about it, so clipStarted has to go by the moment of the start and not by what is still
        // playing.
        source->clip = std::make_shared<AudioClip>("pop", 1, 48000, std::vector<float>(480, 0.f));
        // The sequence looks the source up again after its wait, so the source has to be added
        // before this.
        StartSequence(IE_Speak());
    }

  private:
    Co IE_Speak() {
        co_await WaitSeconds(_Delay);
        gameObject().GetComponent<AudioSource>()->Play();
    }
};

DINO_REGISTER(TourSpeaker, Script) {
    t.Field("_Delay", &TourSpeaker::_Delay);
}

}  // namespace dino

using namespace dino;

namespace {

// "Dino" plays "FallDown" (0.5 s) then "Idle", facing left; "Tree" faces right and has no animator.
class SightConditions : public TourFixture {
  protected:
    void SetUp() override {
        // The three x scales give the three outcomes of a facing condition: negative is left,
        // positive is right, and zero is neither. The sizes differ from 1 where they can, to show
        // that only the sign decides.
        game.LoadSceneText(R"({"objects":[{"name":"Dino","scale":[-1,1,1]},{"name":"Tree","scale":[2,1,1]},
                                          {"name":"Flat","scale":[0,1,1]}]})");
        auto controller = std::make_shared<AnimatorController>();
        auto clip = [](float length, bool loop) {
            auto c = std::make_shared<AnimationClip>();
            c->length = length;
            c->loop = loop;
            return c;
        };
        controller->AddState("Idle", clip(1, true));
        // FallDown does not loop, so after its 0.5 s the animator moves on to the state named in
        // next. Idle loops and names no successor, so the animator stays there.
        controller->AddState("FallDown", clip(0.5f, false)).next = "Idle";
        controller->setDefaultState("FallDown");
        auto animator = std::make_unique<Animator>();
        // The controller is in place before the component is added, so the animator has its
        // default state from the moment it joins Dino.
        animator->runtimeAnimatorController = controller;
        game.Find("Dino").AddComponent(std::move(animator));
    }

    // "" when the condition holds, else why not.
    static std::string Check(const char* text) {
        // Malformed text comes back as a "parse error" line, which matches neither an expected ""
        // nor an expected reason, so a typo in a case cannot pass. A condition that does not hold
        // must supply a reason, since empty text stands for holding.
        std::string error, why;
        auto c = TourCondition::Parse(nlohmann::json::parse(text), "c", error);
        if (!c) return "parse error: " + error;
        return c->Holds(why) ? "" : why;
    }
};

}  // namespace

TEST_F(SightConditions, StateAndFacingReadWhatIsShown) {
    struct Case {
        const char* condition;
        const char* why;  // "" when it holds
    } cases[] = {
        {R"({"state": "Dino", "equals": "FallDown"})", ""},
        {R"({"state": "Dino", "differs": "Idle"})", ""},
        {R"({"state": "Dino", "equals": "Idle"})", "Dino Animator state is \"FallDown\""},
        {R"({"state": "Dino", "differs": "FallDown"})", "Dino Animator state is \"FallDown\""},
        {R"({"state": "Tree", "equals": "Idle"})", "Tree has no Animator"},
        {R"({"state": "Nobody", "equals": "Idle"})", "no active object \"Nobody\""},
        {R"({"facing": "Dino", "equals": "left"})", ""},
        {R"({"facing": "Tree", "equals": "right"})", ""},
        {R"({"facing": "Dino", "equals": "right"})", "Dino faces left (local scale x -1.0"},
        {R"({"facing": "Tree", "equals": "left"})", "Tree faces right (local scale x 2.0"},
        {R"({"facing": "Flat", "equals": "left"})", "Flat faces neither way"},
        {R"({"facing": "Flat", "equals": "right"})", "Flat faces neither way"},
        {R"({"facing": "Nobody", "equals": "left"})", "no active object \"Nobody\""},
    };
    // No frame is stepped between SetUp and these checks, so Dino is still in its default state,
    // FallDown.
    for (auto& c : cases) {
        std::string why = Check(c.condition);
        // A condition that holds must give exactly "". A reason is matched as a part of the text,
        // so a row can stop in the middle of a number: "-1.0" leaves the count of decimals open.
        if (*c.why == 0)
            EXPECT_EQ(why, "") << c.condition;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.condition << " -> " << why;
    }
}

TEST_F(SightConditions, StateFollowsTheAnimatorAndFacingTheScale) {
    // FallDown lasts 0.5 s, so the wait ends well inside its 2 s limit. The two steps after it
    // show that the old state is gone and that a change of state leaves the facing alone.
    auto failures = Play(R"({"steps":[
        {"waitUntil": {"state": "Dino", "equals": "Idle"}, "timeout": 2},
        {"expect": {"state": "Dino", "differs": "FallDown"}},
        {"expect": {"facing": "Dino", "equals": "left"}}
    ]})");
    EXPECT_TRUE(failures.empty()) << Joined(failures);
    // Halving the width as well as turning the figure shows that a scale of 0.5 faces right just
    // as 2 does.
    game.Find("Dino").transform().setLocalScale({0.5f, 1, 1});
    EXPECT_EQ(Check(R"({"facing": "Dino", "equals": "right"})"), "");
}

TEST(TourConditionFile, MalformedStateAndFacingNameThePath) {
    struct Case {
        const char* condition;
        const char* error;
    } cases[] = {
        {R"({"state": "Dino"})", "c: a state condition needs \"equals\" or \"differs\""},
        {R"({"state": "Dino", "equals": 3})", "c: a state condition needs"},
        {R"({"facing": "Dino", "equals": "up"})",
         "c: a facing condition needs \"equals\": \"left\" or \"right\""},
        {R"({"facing": "Dino"})", "c: a facing condition needs"},
    };
    for (auto& c : cases) {
        std::string error;
        // Each text is valid JSON, so only the shape of the condition can be refused. The path
        // given here, "c", has to come back at the head of the error.
        EXPECT_EQ(TourCondition::Parse(nlohmann::json::parse(c.condition), "c", error), nullptr)
            << c.condition;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// "pop" starts 0.5 s in, during the first step (a one-second wait). What each later step sees:
// the window opens where the step before it began.
class ClipWindow : public TourFixture {};

TEST_F(ClipWindow, ClipStartedLooksBackToThePreviousStep) {
    game.LoadSceneText(
        R"({"objects":[{"name":"Speaker","components":[{"type":"TourSpeaker","_Delay":0.5}]}]})");
    // The clip starts at 0.5 s and the first step runs from 0 to 1 s. Step 2 looks back to 0 and
    // finds it. Step 3 looks back only to where step 2 began, at about 1 s, and must fail. Steps 4
    // and 6 expect the clip to be out of their window and hold, so step 3 gives the only failure.
    auto failures = Play(R"({"steps":[
        {"wait": 1},
        {"expect": {"clipStarted": "pop"}},
        {"expect": {"clipStarted": "pop"}},
        {"expect": {"not": {"clipStarted": "pop"}}},
        {"wait": 0.2},
        {"expect": {"not": {"clipStarted": "pop"}}}
    ]})");
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("step 3 "), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("\"pop\" has not started since the previous step"), std::string::npos)
        << failures[0];
}
