#include "interactions/group3/Rain.h"

#include <gtest/gtest.h>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/audio/AudioSource.h"

namespace dino::test {
namespace {

// The rain's marker, a cloud sprite at (x, 3), with the script beside it on another object.
std::string Shower(float x) {
    return R"({ "id": "cloud", "name": "Cloud", "position": [)" + std::to_string(x) + R"(, 3],
        "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_rain_cloud" } ] },
      { "name": "Shower", "components": [ { "type": "Rain", "_Visible": "#cloud" } ] })";
}

class RainTest : public InteractionTest {
  protected:
    void Open(float cloudX) {
        Load(Shower(cloudX), 0);
        rain = game.Find("Shower").GetComponent<Rain>();
        ASSERT_TRUE(rain);
    }
    void MoveCloud(float x) { game.Find("Cloud").transform().setPosition({x, 3, 0}); }
    static AudioSource* Loop() {
        auto& table = App::MgrAudio()->levelAudios();
        auto it = table.find(Rain::kLoopClip);
        return it == table.end() ? nullptr : it->second.get();
    }
    static bool Playing() { return App::MgrAudio()->IsPlaying(Rain::kLoopClip); }

    Rain* rain = nullptr;
};

// Seen, it swells from 0.2 to full in 0.8 s and holds there; gone, it fades from full and stops
// after 0.9 s.
TEST_F(RainTest, SwellsWhileSeenAndFadesOutWhenGone) {
    Open(0);
    ASSERT_TRUE(game.StepUntil([] { return Playing(); }, 0.2f));
    EXPECT_TRUE(rain->m_Raining);
    EXPECT_LT(Loop()->volume, 0.3f) << "the first swell starts at 0.2";
    EXPECT_TRUE(Loop()->loop);
    game.StepSeconds(0.4f);
    EXPECT_NEAR(Loop()->volume, 0.6f, 0.06f);
    EXPECT_FLOAT_EQ(Loop()->volume, rain->m_CurrentVolume);
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Loop()->volume, 1);
    EXPECT_FALSE(rain->m_Raining) << "full: the swell is over";
    game.StepSeconds(1);
    EXPECT_TRUE(Playing());
    EXPECT_FLOAT_EQ(Loop()->volume, 1);

    MoveCloud(60);
    ASSERT_TRUE(game.StepUntil([&] { return rain->m_Sunny; }, 0.2f));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Playing());
    EXPECT_NEAR(Loop()->volume, 0.5f, 0.06f);
    ASSERT_TRUE(game.StepUntil([] { return !Playing(); }, 0.6f));
    EXPECT_FLOAT_EQ(rain->m_Volume, 0);
    EXPECT_FLOAT_EQ(rain->m_CurrentVolume, 0);
    EXPECT_FALSE(rain->m_Sunny);
    EXPECT_FALSE(rain->m_Raining);
}

// Leaving half-way through a swell fades down from the volume reached; the swell after a stop
// starts from silence.
TEST_F(RainTest, FadesFromWhereTheSwellWasAndSwellsAgainFromSilence) {
    Open(0);
    ASSERT_TRUE(game.StepUntil([&] { return rain->m_Raining; }, 0.2f));
    game.StepSeconds(0.3f);
    MoveCloud(60);
    ASSERT_TRUE(game.StepUntil([&] { return rain->m_Sunny; }, 0.2f));
    const float reached = Loop()->volume;
    EXPECT_GT(reached, 0.4f);
    EXPECT_LT(reached, 0.7f);
    game.StepSeconds(0.1f);
    EXPECT_LT(Loop()->volume, reached) << "down, not up to full";
    ASSERT_TRUE(game.StepUntil([] { return !Playing(); }, reached));

    MoveCloud(0);
    ASSERT_TRUE(game.StepUntil([] { return Playing(); }, 0.2f));
    EXPECT_LT(Loop()->volume, 0.05f) << "from 0, not from 0.2";
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Loop()->volume, 0.5f, 0.06f);
}

// A marker never seen keeps the rain silent.
TEST_F(RainTest, AMarkerNeverSeenStaysSilent) {
    Open(60);
    game.StepSeconds(1.5f);
    EXPECT_FALSE(rain->m_Raining);
    EXPECT_FALSE(Loop());
}

}  // namespace
}  // namespace dino::test
