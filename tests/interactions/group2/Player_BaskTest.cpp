#include "interactions/group2/Player_Bask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"

namespace dino::test {
namespace {

// The level's basking room with its origin at 0. `first` is the room's _First; a second room far
// east, whose hint a test shows by hand, stands for a hint that is always shown.
std::string BaskRooms(bool first) {
    return R"({ "template": "Prefabs/Mountain/bask", "name": "Bask", "position": [0, 0],
                "overrides": { "Player_Bask": { "_First": )" +
           std::string(first ? "true" : "false") + R"( } } },
              { "template": "Prefabs/Mountain/bask", "name": "Other", "position": [20, 0],
                "overrides": { "Player_Bask": { "_First": false } } })";
}

class BaskTest : public InteractionTest {
  protected:
    void LoadRooms(bool first, float playerX = 4, const std::function<void()>& prepare = {}) {
        Load(BaskRooms(first), {playerX, kStandY}, prepare);
        room = &game.Find("Bask");
        bask = room->GetComponent<Player_Bask>();
        other = game.Find("Other").GetComponent<Player_Bask>();
        ASSERT_TRUE(bask && other && bask->m_OnClickCo);
        button = bask->_Button.get();
    }
    SceneObject* EnterLoad() const { return bask->_LoadBaskEnterParent->FindChild("bask_enter_load(Clone)"); }
    SceneObject* LoopLoad() const { return bask->_LoadBaskLoopParent->FindChild("bask_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    std::string ShadeState() const { return bask->_SunShadeAni->currentStateName(); }
    std::string LoopState() const {
        SceneObject* loop = LoopLoad();
        return loop ? loop->GetComponent<Animator>()->currentStateName() : "";
    }
    bool Basking() const {
        return LoopLoad() && bask->m_OnClickCo->enabled() &&
               (LoopState() == "Bask_Loop" || LoopState() == "Bask_Breathe");
    }
    // How many of the dinosaur's sprites are drawn (the body, the head, the legs, the tail).
    int SpritesShown() const {
        int n = 0;
        std::vector<SpriteRenderer*> sprites;
        player->GetComponentsInChildren<SpriteRenderer>(sprites, true);
        for (SpriteRenderer* s : sprites)
            if (s->enabled()) ++n;
        return n;
    }
    // The press on the basking figure, through the touch camera.
    void PressFigure() { Tap(Vector3{-1.9f, 0.5f, 0}); }

    // A tap on the hint or a drop onto it, the dinosaur coming from the east.
    void StartBasking(bool byTap) {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position());  // as a finger lets it go there
            control->_State = State::DragEnd;
        }
        ASSERT_TRUE(game.StepUntil([&] { return Basking(); }, 8));
    }
    void ExpectStandingWithGlasses() {
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Bask::kStandUpSeconds + 0.1f));
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(control->figureShown());
        EXPECT_NEAR(player->transform().position().x, bask->_BaskExitPos->position().x, 1e-3f);
        EXPECT_FLOAT_EQ(player->transform().localScale().x, -1) << "facing the shade";
        EXPECT_EQ(control->_State, State::Stop);
        EXPECT_TRUE(follow->_IsFollow);
        EXPECT_TRUE(bask->_Glasses->activeSelf()) << "wearing the sunglasses";
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(ShadeState(), "SunShade_Close");
        game.StepFrames(2);
        EXPECT_FALSE(LoopLoad()) << "released";
        game.StepSeconds(Player_Bask::kGlassesGoneSeconds - Player_Bask::kStandUpSeconds + 0.1f);
        EXPECT_FALSE(bask->_Glasses->activeSelf()) << "faded away";
    }

    SceneObject* room = nullptr;
    Player_Bask* bask = nullptr;
    Player_Bask* other = nullptr;
    SceneObject* button = nullptr;
};

class BaskStart : public BaskTest, public ::testing::WithParamInterface<bool> {};

// Tapped or dropped onto: it walks under the shade, the enter object lays it down while the shade
// opens, and the loop object basks with the child in control but the dinosaur hidden; a press on
// the figure gets it up with the sunglasses at the exit point.
TEST_P(BaskStart, LiesDownBasksAndGetsUpOnAPress) {
    LoadRooms(false);
    StartBasking(GetParam());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(InControl()) << "the child has control while it basks";
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(ShadeState(), "SunShade");
    game.StepFrames(2);
    EXPECT_FALSE(EnterLoad()) << "the enter object released when the loop came";

    game.StepSeconds(3);
    ASSERT_TRUE(Basking()) << "basks until pressed";
    PressFigure();
    EXPECT_FALSE(bask->m_OnClickCo->enabled());
    EXPECT_EQ(LoopState(), "Bask_Exit");
    ExpectStandingWithGlasses();
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, BaskStart, ::testing::Bool());

// Before the loop object has come, the figure takes no press; the singing is cut off by the press.
TEST_F(BaskTest, PressBeforeTheLoopDoesNothingAndThePressStopsTheSong) {
    LoadRooms(false);
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return EnterLoad() != nullptr; }, 5));
    PressFigure();
    EXPECT_FALSE(LoopLoad());
    ASSERT_TRUE(game.StepUntil([&] { return Basking(); }, 3)) << "the early press changed nothing";
    ASSERT_TRUE(game.StepUntil([] { return App::MgrAudio()->IsPlaying("cartoon_singing_loop"); }, 1));
    PressFigure();
    EXPECT_FALSE(App::MgrAudio()->IsPlaying("cartoon_singing_loop"));
}

// The level opens basking: the whole figure is hidden (not only the body), the hint is away, the
// camera frames the shade, the music plays and the loop object basks under system control; the
// first press runs the same exit, and afterwards it can be dragged whatever was set before.
TEST_F(BaskTest, LevelStartsBaskingWithTheWholeFigureHidden) {
    LoadRooms(true);
    game.StepFrames(3);  // the dinosaur's own clips would key its body sprite on again
    EXPECT_EQ(SpritesShown(), 0);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, bask->_BaskExitPos->position().x, 1e-3f);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_NEAR(CameraFollow::Main()->gameObject().transform().position().x,
                bask->_Trigger->transform().position().x, 1e-3f);
    EXPECT_TRUE(SoundPlayed("small-stream_loop"));
    EXPECT_EQ(ShadeState(), "SunShade_Open");
    ASSERT_TRUE(Basking());
    EXPECT_FALSE(bask->_SaskIdle->activeSelf()) << "the loop object took over";
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(control->_State, State::None);

    control->_Disable = true;
    player->GetComponent<PlayerDragObject>()->_Move = false;
    PressFigure();
    ExpectStandingWithGlasses();
    EXPECT_FALSE(control->_Disable);
    EXPECT_TRUE(player->GetComponent<PlayerDragObject>()->_Move);
    EXPECT_GT(SpritesShown(), 5);
}

// While it basks (hidden at the level start, or hidden after a tap), a hint that is shown anyway
// starts nothing, by a tap or by dragging the hidden dinosaur onto it.
class BaskHidden : public BaskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BaskHidden, OtherHintsStartNothing) {
    const bool first = GetParam();
    LoadRooms(first);
    if (!first) StartBasking(true);
    ASSERT_TRUE(Basking());
    const ControlMode mode = control->_ControlMode;
    other->Hint().Show();
    game.StepSeconds(0.3f);
    Tap(*other->_Button);
    InputModule* input = InputModule::Find();
    // The drag starts on the hidden dinosaur (the level start) or where it will stand up (after a tap:
    // the dinosaur under the towel is inactive, and the figure itself ends the basking).
    const Vector3 from = first ? player->transform().position() : bask->_BaskExitPos->position();
    ASSERT_TRUE(input->InjectTouchDownAt(0, from));
    game.StepFrames(2);
    ASSERT_TRUE(input->InjectTouchMoveAt(0, other->_Button->transform().position()));
    game.StepFrames(2);
    ASSERT_TRUE(input->InjectTouchUpAt(0, other->_Button->transform().position()));
    game.StepSeconds(2);
    EXPECT_FALSE(other->m_Open);
    EXPECT_FALSE(other->_LoadBaskEnterParent->FindChild("bask_enter_load(Clone)"));
    EXPECT_TRUE(other->m_OpenPassiveTrigger) << "no drop was taken";
    EXPECT_NE(control->_State, State::DragEnd);
    EXPECT_EQ(control->_ControlMode, mode);
    EXPECT_TRUE(Basking()) << "still basking here";
}

INSTANTIATE_TEST_SUITE_P(LevelStartOrTap, BaskHidden, ::testing::Bool());

// The loop template never comes (no bundles here): control comes back, the dinosaur is shown whole,
// the shade folds and the hint and its button are back; at the level start the still basker goes.
TEST_P(BaskHidden, MissingLoopTemplateGivesEverythingBack) {
    const bool first = GetParam();
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    if (first) {
        LoadRooms(true, 4, [&] { app->_AssetType = AssetType::Bundle; });
    } else {
        LoadRooms(false);
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
        ASSERT_TRUE(game.StepUntil([&] { return EnterLoad() != nullptr; }, 5));
        app->_AssetType = AssetType::Bundle;
    }
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    game.StepFrames(2);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_GT(SpritesShown(), 5) << "the whole figure is shown";
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(LoopLoad());
    EXPECT_FALSE(EnterLoad());
    EXPECT_FALSE(bask->_SaskIdle->activeSelf());
    EXPECT_FALSE(bask->m_OnClickCo->enabled());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(ShadeState(), "SunShade_Close");
}

}  // namespace
}  // namespace dino::test
