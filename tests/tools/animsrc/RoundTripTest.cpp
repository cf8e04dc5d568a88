// The baked clips and controllers read back through the engine's own parser, and the ones the
// build put under Resources load as the game loads them.
#include <nlohmann/json.hpp>

#include "Fixture.h"
#include "harness/HeadlessGame.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationParser.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Resources.h"

namespace dino::animsrc {
namespace {

using RoundTrip = AnimSrcFixture;

TEST_F(RoundTrip, BakedClipParsesWithTheEngine) {
    HeadlessGame game;  // the build's Resources resolve the sprites the keys name
    auto files = AnimBuild::Build(dir_, Source(R"({
        "a": [{"move": "Dino", "by": [1, 0], "arc": 0.4, "for": 0.6, "at": 0.2}, {"swap": "Head", "to": "head_surprised"}],
        "b": [{"order": "Dino", "by": -20, "at": 0.3}, {"hide": "Rock", "at": 1}, {"fade": "Rock", "to": 0.5, "for": 0.5}],
        "c": [{"event": "Land", "at": 0.8}]})"),
                                  "hop.json");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].first, "Animations/Test/Hop.anim.json");
    std::vector<std::string> errors;
    auto clip = AnimationParser::ParseClip(files[1].second, files[1].first, errors);
    ASSERT_TRUE(clip) << AnimationParser::Summary(errors);
    EXPECT_FLOAT_EQ(clip->length, 2);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_FLOAT_EQ(clip->events[0].time, 0.8f);
    EXPECT_EQ(clip->events[0].method, "Land");
    bool sawX = false;
    for (const auto& c : clip->curves)
        if (c.path == "Dino" && c.propertyName == "localPosition.x") {
            sawX = true;
            EXPECT_NEAR(c.Sample(2)[0], 1, 1e-4);
            EXPECT_NEAR(c.Sample(0.5)[0], 0.5, 0.01);
        }
    EXPECT_TRUE(sawX);
}

// Every load animation the build baked: its controller names the states the game plays, and each
// clip loads with the length and events it had when it was written by hand.
TEST(BuiltAnimations, LoadWithTheirStatesLengthsAndEvents) {
    HeadlessGame game;
    struct Case {
        const char* controller;
        const char* state;
        float length;
        std::vector<std::pair<float, std::string>> events;
    };
    const Case cases[] = {
        {"Animations/Props/playerbumptree_load",
         "Player_BumpTree",
         3.5f,
         {{1.2f, "PlayerBumpTree"}, {1.35f, "FruitDropDown"}, {2.6f, "Smile"}}},
        {"Animations/Props/player_jumpdown_load",
         "Player_JumpDown",
         2.2f,
         {{0.65f, "JumpDownTree"}, {1.45f, "Land"}, {1.7f, "Smile"}}},
        {"Animations/Born/born_load", "Player_Born", 3.5f, {{1.4f, "EggRupture"}}},
        {"Animations/Born/withmotherplay_load",
         "PlayerJump_Left",
         4.f,
         {{0.3f, "Enter"}, {1.4f, "WithMumIntimacy"}, {3.1f, "Enter"}, {3.6f, "Land"}}},
        {"Animations/Born/withmotherplay_load",
         "PlayerJump_Right",
         4.f,
         {{0.3f, "Enter"}, {1.4f, "WithMumIntimacy"}, {3.1f, "Enter"}, {3.6f, "Land"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        std::string error;
        auto c = Resources::Load<AnimatorController>(k.controller, &error);
        ASSERT_TRUE(c) << error;
        const AnimatorState* s = c->Find(k.state);
        ASSERT_TRUE(s && s->clip);
        EXPECT_FLOAT_EQ(s->clip->length, k.length);
        ASSERT_EQ(s->clip->events.size(), k.events.size());
        for (size_t i = 0; i < k.events.size(); ++i) {
            EXPECT_FLOAT_EQ(s->clip->events[i].time, k.events[i].first);
            EXPECT_EQ(s->clip->events[i].method, k.events[i].second);
        }
    }
}

}  // namespace
}  // namespace dino::animsrc
