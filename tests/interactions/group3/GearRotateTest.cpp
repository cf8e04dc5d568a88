#include "interactions/group3/GearRotate.h"

#include <gtest/gtest.h>

#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"

namespace dino::test {
namespace {

// A gear with a sprite at (x, 2); the camera looks at x 0 (x 60 is far off screen).
std::string Gear(const std::string& name, float x) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 2],
        "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_gear_big" },
                        { "type": "GearRotate" } ] })";
}

class GearRotateTest : public InteractionTest {
  protected:
    GearRotate& GearOf(const char* name) { return *game.Find(name).GetComponent<GearRotate>(); }
    void MoveTo(const char* name, float x) { game.Find(name).transform().setPosition({x, 2, 0}); }
    float Angle(const char* name) { return game.Find(name).transform().localRotation().EulerAngles().z; }
    static bool Sounding(const GearRotate& g) { return g.voice() && g.voice()->isPlaying(); }
};

// On screen it turns at 20 degrees a second and ticks; off screen both stop at the next physics
// step; back on screen both resume.
TEST_F(GearRotateTest, TurnsAndTicksOnlyWhileSeen) {
    Load(Gear("Gear", 0), 0);
    game.StepFrames(2);
    GearRotate& gear = GearOf("Gear");
    ASSERT_TRUE(gear._Open());
    EXPECT_TRUE(Sounding(gear));
    EXPECT_TRUE(gear.voice()->loop);
    EXPECT_EQ(gear.voice()->clip ? gear.voice()->clip->name() : "", GearRotate::kLoopClip);
    const float before = Angle("Gear");
    game.StepSeconds(1);
    EXPECT_NEAR(Mathf::DeltaAngle(before, Angle("Gear")), 20, 0.5f);

    MoveTo("Gear", 60);
    game.StepFrames(3);
    EXPECT_FALSE(gear._Open());
    EXPECT_FALSE(Sounding(gear));
    const float still = Angle("Gear");
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Angle("Gear"), still);

    MoveTo("Gear", 0);
    game.StepFrames(3);
    EXPECT_TRUE(gear._Open());
    EXPECT_TRUE(Sounding(gear));
    EXPECT_GT(Mathf::DeltaAngle(still, Angle("Gear")), 0) << "turning again";
    const float resumed = Angle("Gear");
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(resumed, Angle("Gear")), 10, 0.5f);
}

// Two gears share the loop's clip name: whichever leaves the view first goes quiet alone, the one
// still seen keeps ticking.
TEST_F(GearRotateTest, TheFirstGearToLeaveDoesNotSilenceTheOther) {
    for (const char* leaving : {"A", "B"}) {
        SCOPED_TRACE(leaving);
        Load(Gear("A", -1) + ",\n" + Gear("B", 1), 0);
        game.StepFrames(2);
        GearRotate& a = GearOf("A");
        GearRotate& b = GearOf("B");
        ASSERT_TRUE(Sounding(a) && Sounding(b));
        EXPECT_NE(a.voice(), b.voice()) << "each gear its own voice";
        MoveTo(leaving, 60);
        game.StepFrames(3);
        GearRotate& gone = GearOf(leaving);
        GearRotate& stays = &gone == &a ? b : a;
        EXPECT_FALSE(Sounding(gone));
        EXPECT_TRUE(stays._Open());
        EXPECT_TRUE(Sounding(stays)) << "the gear still on screen keeps its loop";
    }
}

// A gear switched off and on again while on screen ticks again (its loop went with its object).
TEST_F(GearRotateTest, AGearSwitchedOffAndOnTicksAgain) {
    Load(Gear("Gear", 0), 0);
    game.StepFrames(2);
    SceneObject& obj = game.Find("Gear");
    GearRotate& gear = GearOf("Gear");
    ASSERT_TRUE(Sounding(gear));
    obj.SetActive(false);
    game.StepFrames(2);
    EXPECT_FALSE(gear._Open());
    obj.SetActive(true);
    game.StepFrames(3);
    EXPECT_TRUE(gear._Open());
    EXPECT_TRUE(Sounding(gear));
}

}  // namespace
}  // namespace dino::test
