// Helping the stegosaurus: the bow, the walk on to the stone, the push and the stand; control back
// before the scene's stegosaurus takes over again; the reset once both it and the moved stone are
// out of view (in that order only), and the visibility handlers added once for every help.
#include "interactions/group1/Player_HelpDragon.h"

#include <gtest/gtest.h>

#include <functional>

#include "behaviours/VisibleEvent.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"

namespace dino::test {
namespace {

// The room with its origin at 0; the dinosaur comes from the left.
const char* const kRoom = R"(
    { "template": "Prefabs/Forest/stegosaurus", "id": "room", "name": "Stegosaurus", "position": [0, 0] })";

class HelpDragonTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kRoom, -7);
        room = &game.Find("Stegosaurus");
        help = room->GetComponent<Player_HelpDragon>();
        ASSERT_TRUE(help && help->m_SceneDragonAni);
        button = help->_Button.get();
        dragon = help->_SceneDragon.get();
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    SceneObject* LoadIn(const char* parent, const char* name) const {
        SceneObject* p = parent ? room->FindChild(parent) : room;
        return p ? p->FindChild(name) : nullptr;
    }
    SceneObject* DragonLoad() const { return LoadIn(nullptr, "dragon_load(Clone)"); }
    std::string DragonState() const { return help->m_SceneDragonAni->currentStateName(); }
    bool StoneMoved() const { return help->_Stone[1]->activeSelf() && !help->_Stone[0]->activeSelf(); }
    bool Seen(SceneObject& o) const { return o.GetComponent<Renderer>()->isVisible(); }

    void WalkInUntilTheHintShows() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
    }
    void Start(bool byTap) {
        if (byTap) {
            Tap(*button);
            return;
        }
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }
    // A whole help from the hint to the scene stegosaurus standing again.
    void Help(bool byTap = true) {
        WalkInUntilTheHintShows();
        Start(byTap);
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 14));
        ASSERT_TRUE(game.StepUntil([&] { return dragon->activeSelf(); }, 2.5f));
    }
    // The camera, no longer following, slides by `dx` a frame until `done` holds.
    bool SlideCamera(float dx, const std::function<bool()>& done) {
        follow->_IsFollow = false;
        Transform& cam = follow->transform();
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            cam.setPosition(cam.position() + Vector3{dx, 0, 0});
            game.StepFrames(1);
        }
        return done();
    }

    SceneObject* room = nullptr;
    Player_HelpDragon* help = nullptr;
    SceneObject* button = nullptr;
    SceneObject* dragon = nullptr;
};

class HelpStart : public HelpDragonTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HelpStart, BowsPushesTheStoneAndTheStegosaurusStandsUp) {
    WalkInUntilTheHintShows();
    Start(GetParam());

    // The bow at the bow point, the stegosaurus answering through its load object.
    ASSERT_TRUE(game.StepUntil([&] { return LoadIn("PlayerBow", "playerbow_load(Clone)") != nullptr; }, 5));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, help->_LeftTra->position().x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "facing the stegosaurus";
    EXPECT_EQ(LoadIn("PlayerBow", "playerbow_load(Clone)")->GetComponent<Animator>()->currentStateName(),
              "Player_Bow");
    ASSERT_TRUE(DragonLoad());
    EXPECT_EQ(DragonLoad()->GetComponent<Animator>()->currentStateName(), "Stegosaurus");
    EXPECT_FALSE(dragon->activeSelf());
    EXPECT_TRUE(Near(DragonLoad()->transform().position(), dragon->transform().position()));
    EXPECT_FLOAT_EQ(DragonLoad()->transform().localScale().x, dragon->transform().localScale().x);
    EXPECT_TRUE(game.StepUntil(
        [] {
            return SoundPlayed("cute_meows_1") || SoundPlayed("cute_meows_2") || SoundPlayed("cute_meows_3");
        },
        1.4f))
        << "the stegosaurus calls";

    // It walks on to the stone by itself and pushes it.
    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, 1.5f));
    EXPECT_TRUE(dragon->activeSelf() && help->m_SceneDragonAni->enabled()) << "crying again";
    ASSERT_TRUE(game.StepUntil([&] { return LoadIn("PlayerPush", "playerpush_load(Clone)") != nullptr; }, 4));
    EXPECT_FALSE(InControl()) << "the walk to the stone was the system's";
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(LoadIn("PlayerPush", "playerpush_load(Clone)")->GetComponent<Animator>()->currentStateName(),
              "Player_Push");
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("rolling-down-muddy-stone"); }, 1.5f));
    ASSERT_TRUE(game.StepUntil([&] { return StoneMoved(); }, 3));

    // The stand: control back while the load object still stands it up, the scene's 2 s later.
    ASSERT_TRUE(game.StepUntil([&] { return DragonLoad() != nullptr; }, 1));
    EXPECT_EQ(DragonLoad()->GetComponent<Animator>()->currentStateName(), "Stegosaurus_Stand");
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, help->_PushEndTra->position().x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(help->m_OpenPassiveTrigger);
    EXPECT_FALSE(LoadIn("PlayerPush", "playerpush_load(Clone)"));
    EXPECT_TRUE(DragonLoad()) << "still standing up";
    EXPECT_FALSE(dragon->activeSelf());
    game.StepSeconds(1.8f);
    EXPECT_FALSE(dragon->activeSelf()) << "2 s after control is back, not sooner";
    ASSERT_TRUE(game.StepUntil([&] { return dragon->activeSelf(); }, 0.5f));
    EXPECT_EQ(DragonState(), "Stegosaurus_Idle");
    game.StepFrames(2);
    EXPECT_FALSE(DragonLoad()) << "released";
    EXPECT_TRUE(StoneMoved());
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, HelpStart, ::testing::Bool());

// With the stone moved, walking through the start area shows no hint, and a tap does nothing.
TEST_F(HelpDragonTest, NoHintWhileTheStoneIsMoved) {
    Help();
    ASSERT_TRUE(WalkUntil(
        false, [&] { return player->transform().position().x < -5; }, 6));
    ASSERT_TRUE(WalkUntil(
        true, [&] { return player->transform().position().x > -2; }, 6));
    EXPECT_FALSE(ColliderOn(*button));
    Tap(*button);
    EXPECT_TRUE(InControl());
}

// The stone leaves the view first, then the stegosaurus: back to crying, the stone on its tail.
TEST_F(HelpDragonTest, ResetsWhenTheStegosaurusLeavesTheViewAfterTheStone) {
    Help();
    SceneObject& stone = *help->_Stone[1];
    ASSERT_TRUE(SlideCamera(-0.1f, [&] { return !Seen(stone); }));
    EXPECT_TRUE(Seen(*dragon));
    game.StepFrames(1);
    EXPECT_TRUE(StoneMoved()) << "the stegosaurus is still in view";
    ASSERT_TRUE(SlideCamera(-0.1f, [&] { return !Seen(*dragon); }));
    game.StepFrames(1);
    EXPECT_FALSE(StoneMoved());
    EXPECT_EQ(DragonState(), "Stegosaurus_Tears");
}

// The stegosaurus leaves first: no reset, also once the stone has gone too; only when the
// stegosaurus comes back into view and leaves it after the stone (the camera going back west).
TEST_F(HelpDragonTest, NoResetWhileTheStoneIsSeenAfterTheStegosaurusLeft) {
    Help();
    SceneObject& stone = *help->_Stone[1];
    ASSERT_TRUE(SlideCamera(0.1f, [&] { return !Seen(*dragon); }));
    EXPECT_TRUE(Seen(stone));
    ASSERT_TRUE(SlideCamera(0.1f, [&] { return !Seen(stone); }));
    game.StepFrames(1);
    EXPECT_TRUE(StoneMoved());
    EXPECT_EQ(DragonState(), "Stegosaurus_Idle");
    ASSERT_TRUE(SlideCamera(-0.1f, [&] { return Seen(*dragon); }));
    EXPECT_TRUE(StoneMoved());
    ASSERT_TRUE(SlideCamera(-0.1f, [&] { return !Seen(*dragon); }));
    EXPECT_FALSE(Seen(stone));
    game.StepFrames(1);
    EXPECT_FALSE(StoneMoved());
    EXPECT_EQ(DragonState(), "Stegosaurus_Tears");
}

// Every help is watched by the same handlers: none are added after the first set-up, so a second
// help resets once, as the first did.
TEST_F(HelpDragonTest, VisibilityHandlersAreAddedOnce) {
    VisibleEvent& dragonEvents = VisibleEvent::Get(*dragon);
    VisibleEvent& stoneEvents = VisibleEvent::Get(*help->_Stone[1]);
    const size_t dragonHandlers = dragonEvents.Event_BecameInvisible.size();
    const size_t stoneHandlers = stoneEvents.Event_BecameInvisible.size();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Help();
        ASSERT_TRUE(SlideCamera(-0.1f, [&] { return !Seen(*dragon); }));
        game.StepFrames(1);
        EXPECT_FALSE(StoneMoved());
        EXPECT_EQ(dragonEvents.Event_BecameInvisible.size(), dragonHandlers);
        EXPECT_EQ(dragonEvents.Event_BecameVisible.size(), dragonHandlers);
        EXPECT_EQ(stoneEvents.Event_BecameInvisible.size(), stoneHandlers);
        // Back to the room, following the dinosaur again.
        follow->_IsFollow = true;
        player->transform().setPosition({-7, kStandY, 0});
        game.StepFrames(2);
    }
}

}  // namespace
}  // namespace dino::test
