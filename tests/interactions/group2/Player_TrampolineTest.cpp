#include "interactions/group2/Player_Trampoline.h"

#include <gtest/gtest.h>

#include <string>

#include "behaviours/ChangeSpriterLayer.h"
#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's trampoline room with its origin at x = 0: start points at -2.3 and 2.3, end points
// at 2.7 (after the bounce from the west) and -2.7 (from the east), the hint above the mat.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/trampoline", "name": "Trampoline", "position": [0, 0] })";

class TrampolineTest : public InteractionTest {
  protected:
    void Open(float playerX) {
        Load(kRoom, playerX);
        room = &game.Find("Trampoline");
        bounce = room->GetComponent<Player_Trampoline>();
        button = room->FindChild("Button");
        ASSERT_TRUE(bounce && button);
        mat = bounce->_Trampoline.get();
    }
    SceneObject* LoadObject(const char* name) const { return room->FindChild(std::string(name) + "(Clone)"); }
    SceneObject* AnyLoad() const {
        return LoadObject("loadtrampoline_left") ? LoadObject("loadtrampoline_left")
                                                 : LoadObject("loadtrampoline_right");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    // Walks in until the feet show the hint, lets it fade in and taps it.
    void WalkInAndTap(bool toRight) {
        ASSERT_TRUE(WalkUntil(toRight, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
    }

    SceneObject* room = nullptr;
    Player_Trampoline* bounce = nullptr;
    SceneObject* button = nullptr;
    SceneObject* mat = nullptr;
};

struct Side {
    const char* name;
    float playerX;  // where the dinosaur comes from
    const char* load;
    const char* state;
    float loadScaleX;  // the twin templates are drawn for the east side; the west one is mirrored
    float startX, endX, endFacing;
};

class TrampolineSide : public TrampolineTest, public ::testing::WithParamInterface<Side> {};

// The whole bounce from each side: the walk to the nearer start point, the double bouncing in the
// dinosaur's and the mat's stead with the camera on it, all of its parts sorted together, the
// bounce sounds, and the dinosaur back at that side's end point under the child's control.
TEST_P(TrampolineSide, BouncesAndGivesControlBackAtTheEndPoint) {
    const Side& s = GetParam();
    Open(s.playerX);
    WalkInAndTap(s.playerX < 0);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(ColliderOn(*button)) << "hidden at the tap";
    EXPECT_TRUE(s.startX < 0 ? bounce->m_Left : bounce->m_Right) << "heading for the nearer side";
    EXPECT_EQ(control->_State, State::Walk);

    ASSERT_TRUE(game.StepUntil([&] { return LoadObject(s.load) != nullptr; }, 4));
    SceneObject* load = LoadObject(s.load);
    EXPECT_FALSE(bounce->m_Left || bounce->m_Right);
    EXPECT_FLOAT_EQ(load->transform().localScale().x, s.loadScaleX);
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(), s.state);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(mat->activeSelf());
    SceneObject* figure = load->GetComponent<ChangeSpriterLayer>()->_Player.get();
    ASSERT_TRUE(figure);
    EXPECT_EQ(follow->_Target.get(), &figure->transform()) << "the camera rides with the double";
    EXPECT_NEAR(figure->transform().position().x, s.startX, 1e-3f) << "it starts where the dinosaur stood";

    // On the bed the double sinks behind the front rim, in one piece.
    auto* body = figure->GetComponent<SpriteRenderer>();
    auto* head = figure->FindChild("Head")->GetComponent<SpriteRenderer>();
    auto* hind = figure->FindChild("FarHindLeg")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(game.StepUntil([&] { return body->sortingOrder == ChangeSpriterLayer::kBehind; }, 1.5f));
    EXPECT_EQ(head->sortingOrder, ChangeSpriterLayer::kBehind + 1);
    EXPECT_EQ(hind->sortingOrder, ChangeSpriterLayer::kBehind - 2);
    EXPECT_TRUE(game.StepUntil([] { return Heard("trampoline_1") && Heard("trampoline_2"); }, 1));

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(mat->activeSelf());
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, s.endX, 1e-4f);
    EXPECT_NEAR(at.y, kStandY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, s.endFacing);
    EXPECT_NEAR(figure->transform().position().x, s.endX, 0.02f) << "the double landed there too";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(player->GetComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_EQ(follow->_Target.get(), &player->transform());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(bounce->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject(s.load)) << "released";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TrampolineSide,
    ::testing::Values(Side{"West", -6, "loadtrampoline_left", "Player_TrampolineLeft", -1, -2.3f, 2.7f, 1},
                      Side{"East", 6, "loadtrampoline_right", "Player_TrampolineRight", 1, 2.3f, -2.7f, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The two sides' bounces last their own times from the arrival of the load object.
TEST_F(TrampolineTest, EachSideShowsTheDinosaurAfterItsOwnTime) {
    for (const bool west : {true, false}) {
        SCOPED_TRACE(west ? "west" : "east");
        Open(west ? -6 : 6);
        WalkInAndTap(west);
        ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
        const float seconds = west ? Player_Trampoline::kLeftSeconds : Player_Trampoline::kRightSeconds;
        game.StepSeconds(seconds - 0.05f);
        EXPECT_FALSE(player->activeSelf());
        game.StepSeconds(0.1f);
        EXPECT_TRUE(player->activeSelf());
    }
}

// Just as far from both start points: the bounce goes from the east.
TEST_F(TrampolineTest, ATieGoesRight) {
    Open(0);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button)) << "the feet in the start area";
    Tap(*button);
    EXPECT_TRUE(bounce->m_Right);
    EXPECT_FALSE(bounce->m_Left);
    EXPECT_TRUE(control->_Right) << "walking east";
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 3));
    EXPECT_TRUE(LoadObject("loadtrampoline_right"));
}

// Already within the arrival distance of the nearer start point: no walk at all, the double comes
// 0.2 s later.
TEST_F(TrampolineTest, StandingOnTheStartPointBouncesWithoutWalking) {
    Open(2.3f + 0.15f);
    game.StepSeconds(0.3f);
    Tap(*button);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_NEAR(player->transform().position().x, 2.3f, 1e-4f) << "snapped onto the point";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    bool walked = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            walked = walked || control->_State == State::Walk;
            return AnyLoad() != nullptr;
        },
        0.5f));
    EXPECT_FALSE(walked);
    EXPECT_TRUE(LoadObject("loadtrampoline_right"));
}

// Dropped onto the shown hint: the system takes the dinosaur at once, the bounce begins a second
// later and no tap sound plays; dropping it there again meanwhile starts nothing more.
TEST_F(TrampolineTest, ADropStartsTheBounceASecondLaterWithoutTheTapSound) {
    Open(0);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    player->transform().setPosition(button->transform().position());  // as a finger lets it go there
    control->_State = State::DragEnd;
    game.StepSeconds(0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(bounce->m_OpenPassiveTrigger);
    game.StepSeconds(0.85f);
    EXPECT_FALSE(bounce->m_Left || bounce->m_Right) << "not yet";
    game.StepSeconds(0.15f);
    EXPECT_TRUE(bounce->m_Right) << "begun, from the east (the dinosaur came down in the middle)";
    EXPECT_FALSE(Heard("touch_blinking"));
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 3));
    player->SetActive(true);  // a second drop onto the button while it bounces
    player->transform().setPosition(button->transform().position());
    control->_State = State::DragEnd;
    button->GetComponent<Collider2D>()->setEnabled(true);
    game.StepSeconds(0.1f);
    EXPECT_FALSE(bounce->m_OpenPassiveTrigger);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(Heard("touch_blinking"));
}

struct RefusedTap {
    const char* name;
    ControlMode mode;
    State state;
};

class TrampolineRefusedTap : public TrampolineTest, public ::testing::WithParamInterface<RefusedTap> {};

// A tap while the dinosaur is carried, falling or under the system's control starts nothing.
TEST_P(TrampolineRefusedTap, DoesNothing) {
    Open(-6);
    ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    control->_ControlMode = GetParam().mode;
    control->_State = GetParam().state;
    Tap(*button);
    EXPECT_FALSE(bounce->m_Left || bounce->m_Right);
    EXPECT_EQ(control->_ControlMode, GetParam().mode);
    EXPECT_FALSE(Heard("touch_blinking"));
    game.StepSeconds(1.2f);
    EXPECT_FALSE(AnyLoad());
}

INSTANTIATE_TEST_SUITE_P(States, TrampolineRefusedTap,
                         ::testing::Values(RefusedTap{"Dragged", ControlMode::PlayerControl, State::Drag},
                                           RefusedTap{"Falling", ControlMode::PlayerControl, State::Fall},
                                           RefusedTap{"SystemControl", ControlMode::SystemControl,
                                                      State::Stop}),
                         [](const auto& info) { return std::string(info.param.name); });

// The double's template never comes (from a bundle that is not there): the bounce gives up, the
// dinosaur stands on the start point under the child's control with the mat shown, the camera on
// it, and the hint shows again for the feet still in the start area.
TEST_F(TrampolineTest, ATemplateThatNeverComesGivesControlBack) {
    Open(6);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    WalkInAndTap(false);
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_FALSE(AnyLoad());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(mat->activeSelf());
    EXPECT_NEAR(player->transform().position().x, 2.3f, 1e-3f);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_EQ(follow->_Target.get(), &player->transform());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(bounce->m_OpenPassiveTrigger);
    EXPECT_FALSE(bounce->m_Left || bounce->m_Right);
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

}  // namespace
}  // namespace dino::test
