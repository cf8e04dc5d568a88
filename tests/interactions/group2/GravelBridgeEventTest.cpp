#include "interactions/group2/GravelBridgeEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GravelBridgeFixture.h"

namespace dino::test {
namespace {

// The real dinosaur stands still on a slab of the whole bridge: the slab holds it, no stone moves.
TEST_F(GravelBridgeTest, HoldsAStandingDinosaur) {
    Load(39.5f, kStand + 0.02f);
    EXPECT_FLOAT_EQ(body->mass(), 400);
    std::vector<Vector3> pebbles;
    for (int j = 0; j < 6; ++j)
        for (auto& p : Trigger(j)._ChildGravels) pebbles.push_back(p->transform().position());
    game.StepSeconds(0.5f);  // landed from 0.02 up
    const float settled = At().y;
    float lowest = settled, highest = settled;
    for (int i = 0; i < 180; ++i) {
        game.StepFrames(1);
        lowest = std::min(lowest, At().y);
        highest = std::max(highest, At().y);
    }
    // On the top, or on a pebble's crown at most 0.04 above it; never sinking, never bobbing.
    EXPECT_GT(lowest, kStand - 0.01f);
    EXPECT_LT(highest, kStand + 0.045f);
    EXPECT_LT(highest - lowest, 0.002f) << "steady";
    size_t k = 0;
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(Held(j));
        EXPECT_NEAR(Slab(j).transform().position().y, 0, 1e-4f) << "slab " << j;
        for (auto& p : Trigger(j)._ChildGravels)
            EXPECT_LT(Vector3::Distance(p->transform().position(), pebbles[k++]), 1e-4f) << "slab " << j;
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
}

// The child walks the dinosaur (a held finger) and lets go: it stops where it is.
class WalkOnTest : public GravelBridgeTest {
  protected:
    // Until the feet reach a slab; true once the collapse has started.
    bool WalkOn(bool right) {
        control->_Right = right;
        control->_Left = !right;
        control->_State = State::Walk;
        const bool started = game.StepUntil([&] { return bridge->_Index == 1; }, 4);
        control->_Right = control->_Left = false;
        control->_State = State::Stop;
        return started;
    }
    bool WalkTo(float x, float seconds) {
        const bool right = x > At().x;
        control->_Right = right;
        control->_Left = !right;
        control->_State = State::Walk;
        const bool there = game.StepUntil([&] { return right ? At().x >= x : At().x <= x; }, seconds);
        control->_Right = control->_Left = false;
        control->_State = State::Stop;
        return there;
    }
};

// Walked onto from either rim: the slabs drop one after another from the west one, every 0.4 s from
// 0.7 s after the first contact (each sags 0.1 first, 0.2 s before it drops); each cracks 0.4 s
// after it dropped and is held again where it lies 1.5 s after that.
TEST_F(WalkOnTest, DropsTheSlabsInTurnFromTheFirst) {
    for (const bool fromWest : {true, false}) {
        SCOPED_TRACE(fromWest ? "from the west rim" : "from the east rim");
        Load(fromWest ? 35.5f : 44.5f);
        ASSERT_TRUE(WalkOn(fromWest));
        const int slab = fromWest ? 0 : 5;  // the one the feet reached
        game.StepSeconds(0.5f - 0.1f);
        EXPECT_TRUE(Held(0));
        EXPECT_NEAR(Slab(0).transform().localPosition().y, 0, 1e-4f) << "not yet sagging";
        game.StepSeconds(0.15f);
        EXPECT_NEAR(Slab(0).transform().localPosition().y, -0.1f, 0.02f) << "sagging";
        EXPECT_TRUE(Held(0));
        const std::vector<float> at = ReleaseTimes(2.5f);
        for (int j = 0; j < 6; ++j) {
            const float expected = 0.7f + 0.4f * static_cast<float>(j) - 0.55f;
            EXPECT_NEAR(at[static_cast<size_t>(j)], expected, 1.5f / 60) << "slab " << j;
        }
        for (size_t k = 0; k < Trigger(slab)._ChildGravels.size(); ++k)
            EXPECT_FALSE(PebbleHeld(slab, k)) << "the first slab's pebbles drop";
        for (int j = 0; j < 6; ++j)
            if (j != slab)
                for (size_t k = 0; k < Trigger(j)._ChildGravels.size(); ++k)
                    EXPECT_TRUE(PebbleHeld(j, k)) << "slab " << j << " keeps its pebbles";
        game.StepSeconds(2);
        EXPECT_EQ(Starts("rock_crack"), 6);
        for (int j = 0; j < 6; ++j) EXPECT_TRUE(Held(j)) << "slab " << j << " lies held where it fell";
        EXPECT_EQ(bridge->_Index, 1) << "one walk-on collapse";
    }
}

// The first slab's pebbles drop 0.5 s after the feet reached it, not before.
TEST_F(WalkOnTest, FirstSlabsPebblesDropHalfASecondLater) {
    Load(35.5f);
    ASSERT_TRUE(WalkOn(true));
    game.StepSeconds(0.45f);
    EXPECT_TRUE(PebbleHeld(0, 0));
    game.StepSeconds(0.1f);
    EXPECT_FALSE(PebbleHeld(0, 0));
}

// The 400 kg dinosaur walked onto the bridge stands on the slab it stopped on until that slab drops,
// falls into the pit with the stones, stays the child's all along, and walks out up the far side.
TEST_F(WalkOnTest, DinosaurFallsWithTheStonesAndWalksOut) {
    Load(35.5f);
    ASSERT_TRUE(WalkOn(true));
    ASSERT_TRUE(WalkTo(39.5f, 1.5f)) << "out over slab 2, above the pit's floor";
    EXPECT_GT(At().y, kStand - 0.02f) << "held by the slabs";
    bool alwaysTheChilds = true;
    float lowestWhileHeld = At().y;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            alwaysTheChilds &= control->_ControlMode == ControlMode::PlayerControl;
            if (Held(2)) lowestWhileHeld = std::min(lowestWhileHeld, At().y);
            return !Held(2);
        },
        3));
    EXPECT_GT(lowestWhileHeld, kStand - 0.12f) << "stands until its slab drops (sagging 0.1 first)";
    game.StepSeconds(2);
    EXPECT_LT(At().y, kStand - 0.35f) << "down in the pit with the stones";
    EXPECT_GT(At().y, -0.9f + kStand - 0.05f) << "on the pit floor or the stones, not through them";
    EXPECT_TRUE(alwaysTheChilds);
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    EXPECT_TRUE(WalkTo(44.5f, 6)) << "walks out up the east side, over the fallen slabs";
    EXPECT_NEAR(At().y, kStand, 0.05f);
}

}  // namespace
}  // namespace dino::test
