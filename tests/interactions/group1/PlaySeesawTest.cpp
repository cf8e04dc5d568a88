#include "interactions/group1/PlaySeesaw.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The level's seesaw room with its origin (the foot of the stand) at 0; `extra` goes into the copy.
std::string SeesawRoom(const std::string& extra = "") {
    return R"({ "template": "Prefabs/Forest/seesaw", "name": "Seesaw", "position": [0, 0])" + extra + " }";
}
constexpr const char* kPlayState = "Player_PlaySeesaw";
// The seesaw's clip calls its cue at 5.45 s of 5.6, played at 0.8: 7 s of game time at most.
constexpr float kPlaySeconds = 5.6f / PlaySeesaw::kPlaySpeed;

class PlaySeesawTest : public InteractionTest {
  protected:
    void LoadRoom(Vector2 playerAt, const std::string& extra = "") {
        Load(SeesawRoom(extra), playerAt);
        room = &game.Find("Seesaw");
        seesaw = room->GetComponent<PlaySeesaw>();
        ASSERT_TRUE(seesaw);
        button = seesaw->_Button.get();
        pachy = &seesaw->_PachycephalosaurSp->gameObject();
        roomAnimator = room->GetComponent<Animator>();
        ASSERT_TRUE(button && roomAnimator);
    }
    SceneObject* LoadObject() const { return room->FindChild("player_playseesaw_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    Vector3 StartPoint() const { return seesaw->_StartPos->transform().position(); }
    Vector3 EndPoint() const { return seesaw->_EndPos->transform().position(); }
    static bool ClipStarted(const char* clip) {
        for (auto& s : AudioModule::Find()->mixer().StartedSince(0))
            if (s.name == clip) return true;
        return false;
    }
    // Walks in from the left until the hint is shown and tappable.
    void WalkToTheHint() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
    }
    void Drop() {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }
    void ExpectBackAtTheEndPoint() {
        EXPECT_TRUE(InControl());
        EXPECT_TRUE(player->activeSelf());
        EXPECT_NEAR(player->transform().position().x, EndPoint().x, 1e-3f);
        EXPECT_NEAR(player->transform().position().y, EndPoint().y, 0.05f);
        EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "facing right, away from the seesaw";
        EXPECT_TRUE(pachy->activeSelf()) << "the pachycephalosaurus back on its seat";
        EXPECT_TRUE(follow->_IsFollow);
        game.StepFrames(2);
        EXPECT_FALSE(LoadObject()) << "released";
    }

    SceneObject* room = nullptr;
    PlaySeesaw* seesaw = nullptr;
    SceneObject* button = nullptr;
    SceneObject* pachy = nullptr;
    Animator* roomAnimator = nullptr;
};

class SeesawStart : public PlaySeesawTest, public ::testing::WithParamInterface<bool> {};

// Tapped or dropped onto: the dinosaur and the scene's friend give way to the load object while the
// seesaw's own state plays with it, both at 0.8, and the camera glides to the far end; the seesaw's
// cue shows the dinosaur where the thrown double landed, and control comes back there.
TEST_P(SeesawStart, PlaysAndGivesControlBackAtTheFarEnd) {
    LoadRoom({-7, kStandY});
    WalkToTheHint();
    if (GetParam()) {
        Tap(*button);
    } else {
        Drop();
    }
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    EXPECT_FALSE(ColliderOn(*button));
    auto* loadAnimator = LoadObject()->GetComponent<Animator>();
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(pachy->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(roomAnimator->currentStateName(), kPlayState);
    EXPECT_EQ(loadAnimator->currentStateName(), kPlayState);
    EXPECT_FLOAT_EQ(roomAnimator->speed, PlaySeesaw::kPlaySpeed);
    EXPECT_FLOAT_EQ(loadAnimator->speed, PlaySeesaw::kPlaySpeed);
    EXPECT_TRUE(game.StepUntil([] { return ClipStarted("seesaw_down"); }, 3)) << "the first swing's cue";

    // The cue: shown where the double stands, at the end point, while the load object still plays.
    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, kPlaySeconds));
    const SceneObject* dino = LoadObject()->FindChild("Dino");
    ASSERT_TRUE(dino);
    EXPECT_NEAR(dino->transform().position().x, EndPoint().x, 0.02f) << "the double landed on the end point";
    EXPECT_NEAR(dino->transform().position().y, EndPoint().y, 0.02f);
    EXPECT_FALSE(InControl()) << "control comes back 0.1 s after the cue";
    EXPECT_TRUE(pachy->activeSelf());
    const Vector3 cam = follow->transform().position();
    EXPECT_NEAR(cam.x, EndPoint().x, 1e-3f) << "the camera glided to the far end";
    EXPECT_FLOAT_EQ(cam.z, -10);

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 0.5f));
    ExpectBackAtTheEndPoint();
    EXPECT_TRUE(seesaw->m_OpenPassiveTrigger);
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, SeesawStart, ::testing::Bool());

// The facing on arrival: walked up, it faces the seesaw; found standing on the start point, it
// turns left (and stays there: no walk).
struct ArrivalCase {
    const char* name;
    float startX;  // the dinosaur's x in the room, the start point is at -2.7
    float facing;
};
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}
class SeesawArrival : public PlaySeesawTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(SeesawArrival, FacesByHowItCame) {
    LoadRoom({GetParam().startX, kStandY});
    if (GetParam().startX == -2.7f) {
        game.StepSeconds(0.3f);
        ASSERT_TRUE(ColliderOn(*button)) << "the feet are in the start area from the start";
    } else {
        WalkToTheHint();
    }
    Tap(*button);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return Near(player->transform().position(), StartPoint(), 0.01f) &&
                   control->_State == State::Stop;
        },
        3));
    EXPECT_TRUE(player->activeSelf()) << "still before the load object";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, GetParam().facing);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
}

INSTANTIATE_TEST_SUITE_P(Seesaw, SeesawArrival,
                         ::testing::Values(ArrivalCase{"Walked", -7, InteractionEvent::kFaceRight},
                                           ArrivalCase{"AlreadyThere", -2.7f, InteractionEvent::kFaceLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

// The seesaw's state played again once control is back (a replay, a looping clip): its cue comes
// with no play waiting for it and moves nothing; the dinosaur stays where the child has it.
TEST_F(PlaySeesawTest, ACueAfterTheEndMovesNothing) {
    LoadRoom({-7, kStandY});
    WalkToTheHint();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, kPlaySeconds + 1));
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > EndPoint().x + 1; }));
    game.StepSeconds(0.5f);
    const Vector3 at = player->transform().position();

    const int cues = roomAnimator->eventCount("RestPlayerPos");
    roomAnimator->Play(kPlayState, 0);
    ASSERT_TRUE(
        game.StepUntil([&] { return roomAnimator->eventCount("RestPlayerPos") > cues; }, kPlaySeconds));
    game.StepFrames(2);
    EXPECT_NEAR(player->transform().position().x, at.x, 0.01f);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(InControl());
    EXPECT_FALSE(LoadObject());
}

// A play whose seesaw state ends without the cue, or is taken over by another, does not wait
// forever: it gives up with the dinosaur shown at the end point and control back.
struct MissingCue {
    const char* name;
    const char* extra;  // set into the room's copy
    bool takeOver;      // another state is played on the seesaw mid-play
};
void PrintTo(const MissingCue& c, std::ostream* os) {
    *os << c.name;
}
class SeesawWithoutCue : public PlaySeesawTest, public ::testing::WithParamInterface<MissingCue> {};

TEST_P(SeesawWithoutCue, GivesControlBack) {
    LoadRoom({-7, kStandY}, GetParam().extra);
    WalkToTheHint();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    if (GetParam().takeOver) {
        game.StepSeconds(1);
        roomAnimator->Play("Idle");
    }
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, kPlaySeconds + 1));
    ExpectBackAtTheEndPoint();
    EXPECT_EQ(roomAnimator->eventCount("RestPlayerPos"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Seesaw, SeesawWithoutCue,
    ::testing::Values(
        // a clip of the same state and length without the cue: the load object's own
        MissingCue{
            "ClipWithoutTheCue",
            R"(, "overrides": { "Animator": { "runtimeAnimatorController": "Animations/Props/player_playseesaw_load" } })",
            false},
        MissingCue{"AnotherStateTakesOver", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dino::test
