#include "interactions/pattern/HintInteraction.h"

#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "platform/reflect/Registry.h"

namespace dino {

// The least interaction on the hint pattern: the start of the pattern, then a short play that
// gives control back. It counts what the pattern calls.
class HintProbe : public HintInteraction {
    DINO_COMPONENT(HintProbe)
  public:
    Ref<SceneObject> _StartPos;
    Ref<SceneObject> _Button;
    int clicks = 0;
    int arrivals = 0;
    float playSeconds = 1;

    void OnClickButtonEvent() override {
        ++clicks;
        HideHint();
        HandToSystem();
        WalkTo(_StartPos->transform());
    }
    void OnArrive() override {
        ++arrivals;
        Arrive(_StartPos->transform(), kFaceLeft);
        StartSequence(IE_Play());
    }

  protected:
    void Start() override {
        if (InitInteraction({{"_StartPos", bool(_StartPos)}, {"_Button", bool(_Button)}}))
            InitHint(*_StartPos, *_Button);
    }
    Co IE_Play() {
        co_await WaitSeconds(playSeconds);
        m_OpenPassiveTrigger = true;
        GiveControlBack();
    }
};

DINO_REGISTER(HintProbe, HintInteraction) {
    t.Field("_StartPos", &HintProbe::_StartPos);
    t.Field("_Button", &HintProbe::_Button);
}

namespace test {
namespace {

constexpr float kStartX = 2;

// The start area spans x 0.9 to 3.1 around the start point; the hint floats above it, low enough
// for the standing dinosaur's body to touch it (a drop onto it).
const char* const kProps = R"(
    { "id": "start", "name": "StartPos", "position": [2, 0.67],
      "components": [ { "type": "BoxCollider2D", "size": [2.2, 1.6], "isTrigger": true } ] },
    { "template": "Prefabs/hint_button", "id": "button", "name": "Button", "position": [2.4, 1.2] },
    { "name": "Probe", "components": [ { "type": "HintProbe", "_StartPos": "#start", "_Button": "#button" } ] })";

class HintPattern : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kProps, 8);
        probe = game.Find("Probe").GetComponent<HintProbe>();
        button = &game.Find("Button");
        start = &game.Find("StartPos");
        ASSERT_TRUE(probe);
    }
    // Walks the child's way into the start area, to x.
    void WalkInTo(float x) {
        ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x <= x; }));
    }

    // Snapped onto the point's x; the ground's contact skin may lift it a little afterwards.
    void ExpectStandingOn(SceneObject& point) {
        const Vector3 p = player->transform().position(), q = point.transform().position();
        EXPECT_NEAR(p.x, q.x, 1e-4f);
        EXPECT_NEAR(p.y, q.y, 0.03f);
    }

    HintProbe* probe = nullptr;
    SceneObject* button = nullptr;
    SceneObject* start = nullptr;
};

TEST_F(HintPattern, HintShowsOnlyWhileTheFeetAreInTheStartArea) {
    EXPECT_FALSE(ColliderOn(*button));
    EXPECT_FLOAT_EQ(AlphaOf(*button), 0);

    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    EXPECT_LT(player->transform().position().x, 3.1f + 0.6f) << "the feet are in";
    game.StepSeconds(0.1f);
    EXPECT_GT(AlphaOf(*button), 0);
    EXPECT_LT(AlphaOf(*button), 1) << "fades in over 0.2 s";
    game.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(AlphaOf(*button), 1);

    ASSERT_TRUE(WalkUntil(true, [&] { return !ColliderOn(*button); }));
    EXPECT_GT(player->transform().position().x, 3.1f + 0.4f) << "the feet are out";
    game.StepSeconds(0.1f);
    EXPECT_GT(AlphaOf(*button), 0);
    EXPECT_LT(AlphaOf(*button), 1) << "fades out over 0.2 s";
    game.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(AlphaOf(*button), 0);

    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.1f);
    EXPECT_GT(AlphaOf(*button), 0);
    EXPECT_LT(AlphaOf(*button), 1) << "fades in again over 0.2 s";
}

// The hint's collider goes off with the feet leaving, so a tap right after finds nothing there.
TEST_F(HintPattern, LeavingTheStartAreaMakesTheHintUntappableAtOnce) {
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    ASSERT_TRUE(WalkUntil(true, [&] { return !ColliderOn(*button); }));
    Tap(*button);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_FALSE(SoundPlayed("touch_blinking"));
}

// A tap is taken only from a dinosaur the child controls that stands or walks.
struct TapCase {
    ControlMode mode;
    State state;
    bool accepted;
};

class HintTap : public HintPattern, public ::testing::WithParamInterface<TapCase> {};

TEST_P(HintTap, AcceptedUnderPlayerControlWhileStandingOrWalking) {
    WalkInTo(3.0f);
    game.StepSeconds(0.3f);
    control->_ControlMode = GetParam().mode;
    control->_State = GetParam().state;
    Tap(*button);
    EXPECT_EQ(probe->clicks, GetParam().accepted ? 1 : 0);
    EXPECT_EQ(SoundPlayed("touch_blinking"), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
        EXPECT_FALSE(ColliderOn(*button)) << "hidden at the start";
    }
}

INSTANTIATE_TEST_SUITE_P(States, HintTap,
                         ::testing::Values(TapCase{ControlMode::PlayerControl, State::Stop, true},
                                           TapCase{ControlMode::PlayerControl, State::Walk, true},
                                           TapCase{ControlMode::PlayerControl, State::DragEnd, false},
                                           TapCase{ControlMode::PlayerControl, State::Drag, false},
                                           TapCase{ControlMode::SystemControl, State::Stop, false}));

TEST_F(HintPattern, TapWithinArrivalDistanceSkipsTheWalk) {
    WalkInTo(kStartX + 0.15f);
    game.StepSeconds(0.3f);
    Tap(*button);
    ASSERT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->arrivals, 1) << "arrived in the tap itself";
    EXPECT_FALSE(probe->m_Open);
    ExpectStandingOn(*start);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(control->_State, State::Stop);
}

TEST_F(HintPattern, TapFartherAwayWalksToTheStartAndSnapsOntoIt) {
    WalkInTo(kStartX + 1.0f);
    game.StepSeconds(0.3f);
    control->_Right = true;  // the walk picks the side from the positions, not from the last walk
    control->_Left = false;
    Tap(*button);
    ASSERT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->arrivals, 0);
    EXPECT_TRUE(probe->m_Open);
    EXPECT_TRUE(control->_Left && !control->_Right) << "the start is to the left";
    ASSERT_TRUE(game.StepUntil([&] { return probe->arrivals == 1; }, 3));
    EXPECT_FALSE(probe->m_Open);
    ExpectStandingOn(*start);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);

    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 2));
    EXPECT_EQ(probe->arrivals, 1);
}

TEST_F(HintPattern, DropOntoTheHintStartsAfterOneSecondWithoutTheTapSound) {
    WalkInTo(kStartX + 0.5f);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    control->_State = State::DragEnd;  // just dropped onto the button
    game.StepSeconds(0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl) << "taken at once";
    EXPECT_FALSE(probe->m_OpenPassiveTrigger);
    game.StepSeconds(0.9f);
    EXPECT_EQ(probe->clicks, 0);
    game.StepSeconds(0.1f);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(SoundPlayed("touch_blinking"));
}

TEST_F(HintPattern, SecondDropWhileRunningDoesNothing) {
    probe->playSeconds = 3;
    WalkInTo(kStartX + 0.5f);
    game.StepSeconds(0.3f);
    control->_State = State::DragEnd;
    ASSERT_TRUE(game.StepUntil([&] { return probe->arrivals == 1; }, 3));
    // Dropped there again while it plays, with the hint shown again for the sake of it.
    control->_State = State::DragEnd;
    button->GetComponent<Collider2D>()->setEnabled(true);
    game.StepSeconds(2);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->arrivals, 1);
}

// Only the dinosaur's body starts it, not its feet or anything else dropped there.
TEST_F(HintPattern, PassiveStartNeedsTheDinosaursBodyDropped) {
    WalkInTo(kStartX + 0.5f);
    game.StepSeconds(1.5f);
    EXPECT_EQ(probe->clicks, 0) << "standing on it is no drop";
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
}

}  // namespace
}  // namespace test
}  // namespace dino
