#include "interactions/group2/GravelBridgeEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GravelBridgeFixture.h"
#include "harness/LogLines.h"
#include "platform/render/Camera.h"
#include "player/camera/CameraFollow.h"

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

// Dropped onto slab m, the bridge breaks outward from it: one release every 0.15 s, the first 0.25 s
// after the feet reached the slab (m itself twice: both sides start there), each slab cracking 0.2 s
// after it was let go; the slab's own pebbles drop at once, the others' with their slabs.
struct Outward {
    const char* name;
    int slab;
    std::vector<float> firstRelease;  // per slab, seconds after the contact
    int cracks;
};

class DropOnTest : public GravelBridgeTest, public ::testing::WithParamInterface<Outward> {};

TEST_P(DropOnTest, BreaksOutwardFromTheSlab) {
    const Outward o = GetParam();
    Load(30);
    DropOnto(o.slab);
    ASSERT_TRUE(game.StepUntil([&] { return !Slab(0).GetComponent<Collider2D>()->enabled(); }, 2));
    for (size_t k = 0; k < Trigger(o.slab)._ChildGravels.size(); ++k)
        EXPECT_FALSE(PebbleHeld(o.slab, k)) << "its own pebbles drop at once";
    const std::vector<float> at = ReleaseTimes(1.5f);
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(at[static_cast<size_t>(j)], o.firstRelease[static_cast<size_t>(j)], 1.5f / 60)
            << "slab " << j;
    EXPECT_EQ(bridge->_Index, 0) << "not the walk-on collapse";
    game.StepSeconds(2);
    EXPECT_EQ(Starts("rock_crack"), o.cracks);
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    EXPECT_LT(At().y, kStand - 0.3f) << "fell into the pit with the stones";
}

INSTANTIATE_TEST_SUITE_P(
    Slabs, DropOnTest,
    ::testing::Values(Outward{"Middle", 2, {0.85f, 0.55f, 0.25f, 0.70f, 1.00f, 1.15f}, 7},
                      Outward{"WestEnd", 0, {0.25f, 0.55f, 0.70f, 0.85f, 1.00f, 1.15f}, 7},
                      Outward{"EastEnd", 5, {1.15f, 1.00f, 0.85f, 0.70f, 0.55f, 0.25f}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The bridge is put back only once it has left the view, and then whole: every slab where it was,
// held, its contact trigger and its top on and its pebbles back in place.
TEST_F(WalkOnTest, RebuildsOnlyOutOfView) {
    Load(35.5f);
    ASSERT_TRUE(WalkOn(true));
    game.StepSeconds(5);
    ASSERT_TRUE(WalkTo(44.5f, 8));
    game.StepSeconds(3);
    for (int j = 0; j < 6; ++j) EXPECT_LT(Slab(j).transform().localPosition().y, -0.02f) << "still down";
    player->transform().setPosition({70, kStand, 0});  // carried far away: the camera follows
    game.StepSeconds(2);
    EXPECT_EQ(bridge->_Index, 0);
    EXPECT_TRUE(bridge->intact());
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(Held(j));
        EXPECT_NEAR(Slab(j).transform().localPosition().x, -2.5f + static_cast<float>(j), 1e-4f);
        EXPECT_NEAR(Slab(j).transform().localPosition().y, 0, 1e-4f);
        EXPECT_TRUE(Slab(j).GetComponent<Collider2D>()->enabled());
        EXPECT_TRUE(bridge->_Colliders[static_cast<size_t>(j)]->enabled());
        EXPECT_FALSE(bridge->_Colliders[static_cast<size_t>(j)]->isTrigger());
        for (size_t k = 0; k < Trigger(j)._ChildGravels.size(); ++k) {
            EXPECT_TRUE(PebbleHeld(j, k));
            EXPECT_LT(Vector3::Distance(Trigger(j)._ChildGravels[k]->transform().localPosition(),
                                        Trigger(j).m_ChildGravelPos[k]),
                      1e-4f);
        }
    }
    // Whole again: walked onto once more, it falls again.
    player->transform().setPosition({35.5f, kStand, 0});
    game.StepSeconds(1);
    ASSERT_TRUE(WalkOn(true));
    EXPECT_EQ(bridge->_Index, 1);
}

// Unseen while the dinosaur is where the slabs go back (lifted out of the pit, the view elsewhere):
// putting them back into it would squeeze it out through the floor. The rebuild waits until it has
// left their place.
TEST_F(WalkOnTest, RebuildWaitsWhileTheDinosaurIsInTheWay) {
    Load(35.5f);
    ASSERT_TRUE(WalkOn(true));
    game.StepSeconds(5);
    CameraFollow::Main()->_IsFollow = false;
    Camera::main()->transform().setPosition({90, 1.4f, -10});
    player->transform().setPosition({40, 0.8f, 0});  // where slab 3 lies when whole
    body->setGravityScale(0);
    body->setVelocity({0, 0});
    game.StepSeconds(1);
    EXPECT_FALSE(bridge->intact()) << "not rebuilt into the dinosaur";
    EXPECT_FALSE(Held(3) && std::fabs(Slab(3).transform().localPosition().y) < 1e-4f);
    player->transform().setPosition({48, kStand, 0});
    game.StepSeconds(0.2f);
    EXPECT_TRUE(bridge->intact()) << "rebuilt once it left";
    EXPECT_NEAR(Slab(3).transform().localPosition().y, 0, 1e-4f);
}

// Faults the bridge mends, each logged with where it is.
TEST_F(GravelBridgeTest, ASlabNamingAnotherPlaceIsPutInItsOwn) {
    LogLines log;
    ASSERT_TRUE(game.LoadSceneText(BridgeScene(30, kStand)));
    bridge = game.Find("GravelBridge").GetComponent<GravelBridgeEvent>();
    GravelTriggerEvent* third = bridge->_Gravels[2]->GetComponent<GravelTriggerEvent>();
    third->_Index = 9;  // out of range: the outward collapse would index past the slabs
    game.StepFrames(1);
    EXPECT_EQ(third->_Index, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "slab 2 says its _Index is 9"), 1);
}

TEST_F(GravelBridgeTest, NoCollapseFromASlabThatIsNotThere) {
    Load(30);
    LogLines log;
    EXPECT_FALSE(bridge->StartSelectiveDrop(6));
    EXPECT_FALSE(bridge->StartSelectiveDrop(-1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no slab 6"), 1);
    game.StepSeconds(1);
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(Held(j));
    EXPECT_TRUE(bridge->intact());
}

// A second collapse on a broken bridge (a drop onto a slab already fallen, a walk-on after a drop)
// does nothing: one collapse per rebuild.
TEST_F(GravelBridgeTest, OneCollapsePerRebuild) {
    Load(30);
    DropOnto(2);
    ASSERT_TRUE(game.StepUntil([&] { return !Held(5); }, 3));
    EXPECT_FALSE(bridge->StartSelectiveDrop(3)) << "a drop onto a fallen slab";
    EXPECT_FALSE(bridge->StartDropInTurn()) << "a walk onto the fallen bridge";
    game.StepSeconds(2.5f);
    EXPECT_EQ(Starts("rock_crack"), 7) << "no second round of cracks";
}

// Pebbles still waiting to drop when the bridge is rebuilt stay on it, held.
TEST_F(WalkOnTest, RebuildCallsOffWaitingPebbles) {
    Load(35.5f);
    ASSERT_TRUE(WalkOn(true));
    game.StepSeconds(0.2f);
    bridge->RestPos();
    game.StepSeconds(0.5f);
    for (size_t k = 0; k < Trigger(0)._ChildGravels.size(); ++k) EXPECT_TRUE(PebbleHeld(0, k));
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(Held(j));
}

}  // namespace
}  // namespace dino::test
