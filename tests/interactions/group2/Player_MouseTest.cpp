#include "interactions/group2/Player_Mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/physics/Collider2D.h"

namespace dino::test {
namespace {

// The Mountain's mouse room with its origin at x = 0: holes at -1.5 and 1.5, start points at -4 and
// 4 (the east one mirrored), end points at 0.4 (after the lunges from the west) and -0.4 (from the
// east), a hint above each side.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/mice", "name": "Mice", "position": [0, 0] })";

using DirType = Player_Mouse::DirType;

class MouseTest : public InteractionTest {
  protected:
    void Open(float playerX) {
        Load(kRoom, playerX);
        room = &game.Find("Mice");
        mice = room->GetComponent<Player_Mouse>();
        ASSERT_TRUE(mice);
        buttonLeft = mice->_ButtonLeft.get();
        buttonRight = mice->_ButtonRight.get();
    }
    SceneObject* Button(DirType dir) const { return dir == DirType::Left ? buttonLeft : buttonRight; }
    SceneObject* StartPoint(DirType dir) const {
        return dir == DirType::Left ? mice->_LoadPlayerParentLeft.get() : mice->_LoadPlayerParentRight.get();
    }
    SceneObject* LoadObject(DirType dir) const {
        return StartPoint(dir)->FindChild("lungingmouse_load(Clone)");
    }
    SceneObject* AnyLoad() const {
        return LoadObject(DirType::Left) ? LoadObject(DirType::Left) : LoadObject(DirType::Right);
    }
    // The mouse figures in the holes, if any.
    SceneObject* Figure(bool leftHole) const {
        Transform& hole = leftHole ? *mice->_LoadMouseLeftParent : *mice->_LoadMouseRightParent;
        return hole.gameObject().FindChild("mice_mouse(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    static int Heard(const std::initializer_list<const char*> clips) {
        int n = 0;
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                for (const char* clip : clips) n += c.name == clip;
        return n;
    }
    // Walks in from the side until the feet show that side's hint, lets it fade in.
    void WalkInToHint(DirType dir) {
        ASSERT_TRUE(WalkUntil(dir == DirType::Left, [&] { return ColliderOn(*Button(dir)); }));
        game.StepSeconds(0.3f);
    }

    SceneObject* room = nullptr;
    Player_Mouse* mice = nullptr;
    SceneObject* buttonLeft = nullptr;
    SceneObject* buttonRight = nullptr;
};

struct Side {
    const char* name;
    DirType dir;
    float playerX;   // where the dinosaur comes from
    float startX;    // where it stands to lunge
    float facing;    // its facing there, the mice's and at the end
    bool firstLeft;  // the mouse that pops up first is the west hole's
    float endX;      // where it lands
};

class MouseSide : public MouseTest, public ::testing::WithParamInterface<Side> {};

// The whole play from each side: the walk to that side's start point, the two mice made in their
// holes facing as the dinosaur does, popping up one after the other in the side's order, the
// double pouncing in the dinosaur's stead while the camera glides to the end point, the squeaks and
// giggles, and the dinosaur back at the side's end point under the child's control with nothing of
// the mice or the double left.
TEST_P(MouseSide, LungesAtBothMiceInTheSidesOrderAndLandsAtItsEndPoint) {
    const Side& s = GetParam();
    Open(s.playerX);
    WalkInToHint(s.dir);
    Tap(*Button(s.dir));
    EXPECT_EQ(mice->m_Dir, s.dir);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(ColliderOn(*Button(s.dir))) << "its hint hidden at the tap";
    EXPECT_TRUE(Heard("touch_blinking"));

    ASSERT_TRUE(game.StepUntil([&] { return Figure(true) && Figure(false); }, 3)) << "made on arrival";
    EXPECT_NEAR(player->transform().position().x, s.startX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, s.facing);
    for (const bool leftHole : {true, false}) {
        EXPECT_FLOAT_EQ(Figure(leftHole)->transform().localScale().x, s.facing);
        EXPECT_NEAR(Figure(leftHole)->transform().localPosition().x, 0, 1e-6f);
    }
    SceneObject* load = LoadObject(s.dir);
    ASSERT_TRUE(load) << "under the side's start point";
    EXPECT_FLOAT_EQ(load->transform().localScale().x, 1);
    EXPECT_NEAR(load->transform().localPosition().x, 0, 1e-6f);
    Animator* first = Figure(s.firstLeft)->GetComponent<Animator>();
    Animator* second = Figure(!s.firstLeft)->GetComponent<Animator>();
    Animator* lunge = load->GetComponent<Animator>();
    SceneObject* dino = load->FindChild("Dino");
    ASSERT_TRUE(first && second && lunge && dino);

    game.StepSeconds(Player_Mouse::kFirstMouseDelay + 0.05f);
    EXPECT_EQ(first->currentStateName(), "Mouse");
    EXPECT_NE(second->currentStateName(), "Mouse");
    EXPECT_TRUE(player->activeSelf()) << "not yet pouncing";

    game.StepSeconds(Player_Mouse::kLungeDelay);
    EXPECT_EQ(lunge->currentStateName(), "LungingMouse");
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_NE(second->currentStateName(), "Mouse");
    EXPECT_TRUE(Heard("mouse_up")) << "the first mouse squeaked as it came up";

    game.StepSeconds(Player_Mouse::kSecondMouseDelay);
    EXPECT_EQ(second->currentStateName(), "Mouse");
    EXPECT_TRUE(Heard("mouse_down")) << "the first mouse ducked";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Mouse::kLandDelay + 0.2f));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(Heard({"mouse_up"}), 2);
    EXPECT_EQ(Heard({"mouse_down"}), 2);
    EXPECT_EQ(Heard({"m_aha_2", "m_aha_5", "m_aha_6"}), 2) << "a giggle after each miss";
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, s.endX, 1e-4f);
    EXPECT_NEAR(at.y, kStandY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, s.facing);
    EXPECT_NEAR(dino->transform().position().x, s.endX, 0.02f) << "the double landed there too";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(mice->m_OpenPassiveTrigger);
    EXPECT_NEAR(game.Find("Main Camera").transform().position().x, s.endX, 0.3f) << "glided to the end";
    game.StepFrames(2);
    EXPECT_FALSE(AnyLoad()) << "released";
    EXPECT_FALSE(Figure(true) || Figure(false)) << "nothing of the mice remains";
}

INSTANTIATE_TEST_SUITE_P(Sides, MouseSide,
                         ::testing::Values(Side{"West", DirType::Left, -7, -4, 1, true, 0.4f},
                                           Side{"East", DirType::Right, 7, 4, -1, false, -0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dropped onto either side's shown hint: the system takes the dinosaur at once and that side's play
// begins a second later, without the tap sound.
TEST_P(MouseSide, ADropOnItsHintStartsThatSideASecondLater) {
    const Side& s = GetParam();
    Open(s.startX);
    game.StepSeconds(0.3f);
    SceneObject* button = Button(s.dir);
    ASSERT_TRUE(ColliderOn(*button));
    mice->m_Dir = s.dir == DirType::Left ? DirType::Right : DirType::Left;  // the other side played last
    player->transform().setPosition(button->transform().position());        // as a finger lets it go there
    control->_State = State::DragEnd;
    game.StepSeconds(0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(mice->m_OpenPassiveTrigger);
    game.StepSeconds(0.85f);
    EXPECT_NE(mice->m_Dir, s.dir) << "not yet";
    game.StepSeconds(0.15f);
    EXPECT_EQ(mice->m_Dir, s.dir);
    EXPECT_FALSE(Heard("touch_blinking"));
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    EXPECT_TRUE(LoadObject(s.dir));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    EXPECT_NEAR(player->transform().position().x, s.endX, 1e-4f);
}

// While one side plays, the other side's hint may still be tappable for a moment: a tap on it is
// refused, since the system has the dinosaur.
TEST_F(MouseTest, TheOtherSidesHintIsRefusedWhileOnePlays) {
    Open(-1);  // between the holes, the feet in the west area
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*buttonLeft));
    Tap(*buttonLeft);
    ASSERT_EQ(mice->m_Dir, DirType::Left);
    buttonRight->GetComponent<Collider2D>()->setEnabled(true);
    Tap(*buttonRight);
    EXPECT_EQ(mice->m_Dir, DirType::Left);
    EXPECT_EQ(Heard({"touch_blinking"}), 1) << "only the first tap";
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    EXPECT_TRUE(LoadObject(DirType::Left));
    EXPECT_FALSE(LoadObject(DirType::Right));
}

struct RefusedTap {
    const char* name;
    ControlMode mode;
    State state;
};

class MouseRefusedTap : public MouseTest, public ::testing::WithParamInterface<RefusedTap> {};

// A tap while the dinosaur is carried, falling or under the system's control starts nothing.
TEST_P(MouseRefusedTap, DoesNothing) {
    Open(-7);
    WalkInToHint(DirType::Left);
    control->_ControlMode = GetParam().mode;
    control->_State = GetParam().state;
    mice->m_Dir = DirType::Right;
    Tap(*buttonLeft);
    EXPECT_EQ(mice->m_Dir, DirType::Right);
    EXPECT_EQ(control->_ControlMode, GetParam().mode);
    EXPECT_FALSE(Heard("touch_blinking"));
    game.StepSeconds(1.2f);
    EXPECT_FALSE(AnyLoad());
    EXPECT_FALSE(Figure(true) || Figure(false));
}

INSTANTIATE_TEST_SUITE_P(States, MouseRefusedTap,
                         ::testing::Values(RefusedTap{"Dragged", ControlMode::PlayerControl, State::Drag},
                                           RefusedTap{"Falling", ControlMode::PlayerControl, State::Fall},
                                           RefusedTap{"SystemControl", ControlMode::SystemControl,
                                                      State::Stop}),
                         [](const auto& info) { return std::string(info.param.name); });

// The double's template never comes (from a bundle that is not there): the play gives up; the
// dinosaur stands on the start point under the child's control, shown, its body dynamic, the camera
// following; the mice made for the play are gone from their holes, and the hint shows again.
TEST_F(MouseTest, ATemplateThatNeverComesGivesControlBackAndTakesTheMiceAway) {
    Open(7);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    WalkInToHint(DirType::Right);
    Tap(*buttonRight);
    const bool made = game.StepUntil([&] { return Figure(true) && Figure(false); }, 3);
    const bool back =
        made && game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(made);
    ASSERT_TRUE(back);
    game.StepFrames(2);
    EXPECT_FALSE(Figure(true) || Figure(false));
    EXPECT_FALSE(AnyLoad());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, 4, 1e-3f);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(mice->m_OpenPassiveTrigger);
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*buttonRight)) << "tappable again";
}

}  // namespace
}  // namespace dino::test
