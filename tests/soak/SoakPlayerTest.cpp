// The soak player in a headless engine: its watches on a game that a probe describes.
#include <gtest/gtest.h>

#include <string>

#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "soak/SoakPlayer.h"
#include "soak/SoakProbe.h"

namespace dino {

namespace {

// A game without a dinosaur or hints whose control the test decides.
struct FakeProbe : SoakProbe {
    bool system = false;
    SceneObject* Dinosaur() override { return nullptr; }
    bool UnderSystemControl() override { return system; }
    void Hints(std::vector<SceneObject*>& out) override { out.clear(); }
    bool BackKeyAllowed() override { return true; }
};

constexpr const char* kScene =
    R"({"objects":[{"name":"Ground"},{"name":"Tree","children":[{"name":"Leaf"}]}]})";

}  // namespace

TEST(SoakPlayer, APlayThatKeepsTheDinosaurForMoreThanAMinuteFails) {
    HeadlessGame game;
    game.LoadSceneText(kScene, "island");
    FakeProbe probe;
    SoakPlayer* soak = SoakPlayer::Begin(probe, {.seed = 3});
    game.StepSeconds(5);
    probe.system = true;
    game.StepSeconds(59);
    EXPECT_TRUE(soak->failures().empty()) << soak->failures().front();
    game.StepSeconds(2);
    ASSERT_EQ(soak->failures().size(), 1u);
    EXPECT_NE(soak->failures()[0].find("under system control since 5."), std::string::npos)
        << soak->failures()[0];
    EXPECT_EQ(soak->plays(), 1);
    EXPECT_GT(soak->gestures(), 10);
}

// Two scenes in turn; before each entry of the island, `leak` objects are made that outlive it.
TEST(SoakPlayer, ASceneThatLeavesObjectsBehindAtEveryVisitFails) {
    for (int leak : {0, 3}) {
        HeadlessGame game;
        game.LoadSceneText(kScene, "title");
        FakeProbe probe;
        SoakPlayer* soak = SoakPlayer::Begin(probe, {.seed = 5, .growthStreak = 4});
        for (int visit = 0; visit < 8; ++visit) {
            for (int i = 0; i < leak; ++i) DontDestroyOnLoad(*SceneObject::Create("Leaked"));
            game.LoadSceneText(kScene, "island");
            game.StepSeconds(1);
            game.LoadSceneText(kScene, "title");
            game.StepSeconds(1);
        }
        EXPECT_EQ(soak->growth().visits("island").size(), 8u) << leak;
        if (leak == 0) {
            EXPECT_TRUE(soak->failures().empty()) << soak->failures().front();
        } else {
            // What outlives the island is counted at the title's entries too; the island is flagged first.
            ASSERT_FALSE(soak->failures().empty());
            EXPECT_NE(soak->failures()[0].find("grows at every entry: island:"), std::string::npos)
                << soak->failures()[0];
        }
    }
}

}  // namespace dino
