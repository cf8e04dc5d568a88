#include "interactions/pattern/HintInteraction.h"

#include <gtest/gtest.h>

#include <string>

#include "InteractionFixture.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenScale.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Required.h"

namespace dino {

// The least interaction on the hint pattern: the start of the pattern, then a short play (with a
// load object when `load` names one) that gives control back. It counts what the pattern calls.
class HintProbe : public HintInteraction {
    DINO_COMPONENT(HintProbe)
  public:
    Required<Ref<SceneObject>> _StartPos;
    Required<Ref<SceneObject>> _Button;
    bool pulse = false;
    bool passiveNeedsEnabled = false;
    std::string load;
    Ref<SceneObject> _ProbeLoad;
    int clicks = 0;
    int arrivals = 0;
    float playSeconds = 1;

    void OnClickButtonEvent() {
        ++clicks;
        StartSequence(IE_Play());
    }

  protected:
    void Start() override {
        if (!InitInteraction()) return;
        AddHint(*_Button,
                {.startArea = _StartPos.get(), .dropNeedsEnabled = passiveNeedsEnabled, .pulse = pulse},
                [this] { OnClickButtonEvent(); });
    }
    Co IE_Play() {
        Hint().Hide();
        const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
        if (!arrived) co_return;
        ++arrivals;
        SetPlayerKinematic(true);
        if (!load.empty()) {
            co_await WaitSeconds(0.2f);
            _ProbeLoad = co_await CreateLoad(&gameObject(), load);
            if (!_ProbeLoad) co_return;
            HidePlayer();
        }
        co_await WaitSeconds(playSeconds);
        ShowPlayerAt(_StartPos->transform(), kFaceRight);
        ReleaseLoad(_ProbeLoad);
        FinishPlay();
    }
};

DINO_REGISTER(HintProbe, HintInteraction) {
    t.Field("_StartPos", &HintProbe::_StartPos);
    t.Field("_Button", &HintProbe::_Button);
    t.Field("pulse", &HintProbe::pulse);
    t.Field("passiveNeedsEnabled", &HintProbe::passiveNeedsEnabled);
    t.Field("load", &HintProbe::load);
}

namespace test {
namespace {

constexpr float kStartX = 2;

// The start area spans x 0.9 to 3.1 around the start point; the hint floats above it, low enough
// for the standing dinosaur's body to touch it (a drop onto it).
std::string Props(const std::string& probeFields = "") {
    return R"(
    { "id": "start", "name": "StartPos", "position": [2, 0.67],
      "components": [ { "type": "BoxCollider2D", "size": [2.2, 1.6], "isTrigger": true } ] },
    { "template": "Prefabs/hint_button", "id": "button", "name": "Button", "position": [2.4, 1.2] },
    { "name": "Probe", "components": [ { "type": "HintProbe", "_StartPos": "#start", "_Button": "#button")" +
           probeFields + " } ] }";
}

class HintPattern : public InteractionTest {
  protected:
    void SetUp() override { Open(); }
    void Open(const std::string& probeFields = "") {
        Load(Props(probeFields), 8);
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

// The pulse runs only while the hint shows, and only for interactions that ask for it.
class HintPulse : public HintPattern, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { Open(GetParam() ? R"(, "pulse": true)" : ""); }
};

TEST_P(HintPulse, ScaleTweenRunsWhileTheHintShows) {
    auto* pulse = button->GetComponent<TweenScale>();
    ASSERT_TRUE(pulse);
    EXPECT_FALSE(pulse->enabled());
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    EXPECT_EQ(pulse->enabled(), GetParam());
    ASSERT_TRUE(WalkUntil(true, [&] { return !ColliderOn(*button); }));
    EXPECT_FALSE(pulse->enabled());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, HintPulse, ::testing::Bool());

// Interactions that ask for it refuse a drop while the dinosaur's input lock is set.
struct LockCase {
    bool needsEnabled;
    bool locked;
    bool starts;
};

class HintPassiveLock : public HintPattern, public ::testing::WithParamInterface<LockCase> {
  protected:
    void SetUp() override { Open(GetParam().needsEnabled ? R"(, "passiveNeedsEnabled": true)" : ""); }
};

TEST_P(HintPassiveLock, DropStartsUnlessLockedWhereThatCounts) {
    WalkInTo(kStartX + 0.5f);
    game.StepSeconds(0.3f);
    control->_Disable = GetParam().locked;
    control->_State = State::DragEnd;
    game.StepSeconds(1.1f);
    EXPECT_EQ(probe->clicks, GetParam().starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintPassiveLock,
                         ::testing::Values(LockCase{false, true, true}, LockCase{true, true, false},
                                           LockCase{true, false, true}));

// The load object comes under its parent at the parent's origin while the play waits for it, and
// goes at the end of the frame that releases it.
class HintLoad : public HintPattern {
  protected:
    void SetUp() override { Open(R"(, "load": "Kit/dino_figure")"); }
};

TEST_F(HintLoad, LoadObjectArrivesUnderItsParentAndIsReleased) {
    WalkInTo(kStartX + 0.1f);
    game.StepSeconds(0.3f);
    Tap(*button);
    ASSERT_EQ(probe->arrivals, 1);
    SceneObject& parent = game.Find("Probe");
    ASSERT_TRUE(game.StepUntil([&] { return bool(probe->_ProbeLoad); }, 1));
    SceneObject* load = probe->_ProbeLoad.get();
    EXPECT_EQ(load->parent(), &parent);
    EXPECT_TRUE(Near(load->transform().localPosition(), {0, 0, 0}));
    EXPECT_EQ(load->name(), "dino_figure(Clone)");
    EXPECT_FALSE(player->activeSelf());

    Ref<SceneObject> loadRef = load;
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 2));
    EXPECT_FALSE(probe->_ProbeLoad);
    game.StepFrames(1);
    EXPECT_FALSE(loadRef) << "destroyed at the end of the frame";
}

// A load object that cannot be made leaves nobody stuck: the dinosaur is given back at once.
class HintMissingLoad : public HintPattern {
  protected:
    void SetUp() override {
        listener = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning && e.message.find("no_such_load") != std::string::npos)
                ++warnings;
        });
        Open(R"(, "load": "no_such_load")");
    }
    void TearDown() override { Log::RemoveListener(listener); }
    int listener = 0;
    int warnings = 0;
};

TEST_F(HintMissingLoad, MissingLoadObjectGivesControlBack) {
    WalkInTo(kStartX + 0.1f);
    game.StepSeconds(0.3f);
    Tap(*button);
    ASSERT_EQ(probe->arrivals, 1);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    game.StepSeconds(0.3f);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(probe->m_OpenPassiveTrigger) << "a later drop may start it again";
}

}  // namespace
}  // namespace test
}  // namespace dino
