/*
 * Plays short tours in a headless game and checks the failure lines they return, then checks that
 * malformed tour text is refused with the place of the mistake. A small counting script gives the
 * tours something that changes with game time; it is registered so that scene text can add it and
 * conditions can read its fields. The tests that play load a new scene first, while the parsing
 * test needs no game at all.
 */
#include <gtest/gtest.h>

#include "TourFixture.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "tour/Tour.h"
#include "tour/TourPlayer.h"

namespace dino {

// A script whose fields the tours read: a counter that ticks once per second of game time.
class TourProbe : public Script {
    DINO_COMPONENT(TourProbe)
  public:
    int _Ticks = 0;
    std::string _Mood = "calm";

  protected:
    void Start() override { StartSequence(IE_Tick()); }

  private:
    Co IE_Tick() {
        for (;;) {
            co_await WaitSeconds(1);
            ++_Ticks;
            // Testing for exactly 2 writes the line once, although the loop goes on counting.
            if (_Ticks == 2) Log::Info("probe reached two");
        }
    }
};

DINO_REGISTER(TourProbe, Script) {
    t.Field("_Ticks", &TourProbe::_Ticks);
    t.Field("_Mood", &TourProbe::_Mood);
}

}  // namespace dino

using namespace dino;

namespace {
class Tours : public TourFixture {
  protected:
    void SetUp() override {
        game.LoadSceneText(R"({"objects":[{"name":"Probe","components":[{"type":"TourProbe"}]},
                                          {"name":"Hidden","active":false}]})");
    }
};
}  // namespace

TEST_F(Tours, PassingTourHasNoFailures) {
    // The wait for 2 ends about 2 s in, and one more second brings the third tick. The count is a
    // whole number, so "near 3, within 0.5" accepts 3 alone. An inactive object still exists,
    // which is why Hidden passes the first step and the second.
    auto failures = Play(R"({"steps":[
        {"expect": {"exists": "Hidden"}},
        {"expect": {"not": {"active": "Hidden"}}},
        {"expect": {"scene": "test"}},
        {"waitUntil": {"field": "TourProbe._Ticks", "object": "Probe", "equals": 2}, "timeout": 5},
        {"expect": {"log": "probe reached two"}},
        {"expect": {"field": "TourProbe._Mood", "object": "Probe", "differs": "grumpy"}},
        {"wait": 1.0},
        {"expect": {"field": "TourProbe._Ticks", "object": "Probe", "near": 3, "within": 0.5}},
        {"expect": {"position": "Probe", "near": [0, 0]}}
    ]})");
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Tours, FailingStepsAreReportedWithTheirNumberAndWhy) {
    // A failed step does not end the tour. Step 2 fails at once, step 3 gives up after 0.5 s
    // because nothing activates Hidden, and step 4 is still checked, so three lines come back in
    // the order of the steps.
    auto failures = Play(R"({"steps":[
        {"wait": 0.1},
        {"expect": {"field": "TourProbe._Mood", "object": "Probe", "equals": "grumpy"}},
        {"waitUntil": {"active": "Hidden"}, "timeout": 0.5},
        {"expect": {"scene": "title"}}
    ]})");
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("step 2"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("is \"calm\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("step 3"), std::string::npos);
    EXPECT_NE(failures[1].find("timed out"), std::string::npos);
    EXPECT_NE(failures[2].find("the active scene is \"test\""), std::string::npos);
}

TEST(TourFile, MalformedToursNameTheStep) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"steps":[{"wait":1},{"jump":2}]})", "steps[1]: unknown step"},
        {R"({"steps":[{"expect":{"field":"X._a"}}]})", "steps[0].expect: a field condition needs"},
        {R"({"steps":[{"tap":{"screen":[1]}}]})", "steps[0].tap: expected an object name"},
        {R"({"steps":[{"drag":"A"}]})", "steps[0]: a drag needs \"to\""},
        {R"({"steps":[{"expect":{"all":[{"scene":"a"},{"bogus":1}]}}]})",
         "steps[0].expect.all[1]: unknown condition"},
        {R"([1,2])", "not a JSON object"},
    };
    // The error must name both the file and the place, down to the entry of a nested "all" list.
    for (auto& c : cases) {
        Tour t;
        std::string err;
        EXPECT_FALSE(Tour::Parse(c.text, "bad.json", t, err)) << c.text;
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    }
}
