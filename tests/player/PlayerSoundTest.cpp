// The looping footstep and splash sounds the state picks, and the random idles with their voices.
#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody2D.h"
#include "player/Player_Controller.h"

namespace dino::test {
namespace {

// The swim loop's name is the beginning of the floating loop's name, so HeardCount(kSwimLoop)
// would count both; telling them apart takes IsPlaying, which is asked for a full name.
constexpr const char* kWalkLoop = "dino_walking_loop";
constexpr const char* kSwimLoop = "water_splash_loop";
constexpr const char* kFloatLoop = "water_splash_loop2";

class PlayerSound : public PlayerTest {
  protected:
    MgrAudio& audio() { return *App::MgrAudio(); }
};

TEST_F(PlayerSound, FloatingStillStartsTheSplashLoopOnceAndNeverRestartsOneAlreadyPlaying) {
    Float();
    pc->_State = State::DragEnd;  // dropped into the water...
    game.StepFrames(1);
    pc->_IdleState = IdleState::SwimIdle;  // ...where it comes to rest
    pc->_State = State::Stop;
    // A second is 50 frames, all spent in Stop, so a count of 1 shows that the loop is started on
    // arrival and not again on every step.
    game.StepSeconds(1);
    EXPECT_EQ(HeardCount(kFloatLoop), 1);
    EXPECT_TRUE(audio().IsPlaying(kFloatLoop));
    EXPECT_EQ(pc->_PlayerAudio(), PlayerAudio::Stop);
    EXPECT_EQ(AnimState(), "Swim");

    // Someone else's choice was recorded while the loop went on: entering Stop again leaves it be.
    pc->m_PlayerAudio = PlayerAudio::None;
    // With the log emptied while the loop is still sounding, a count of 0 together with IsPlaying
    // means the same playback went on.
    ClearHeard();
    game.StepSeconds(1);
    EXPECT_EQ(HeardCount(kFloatLoop), 0) << "not restarted";
    EXPECT_TRUE(audio().IsPlaying(kFloatLoop));
    EXPECT_EQ(pc->_PlayerAudio(), PlayerAudio::None) << "not recorded while its loop was playing";

    // The diving flag changes only which floating clip is shown; the state stays Stop.
    pc->_isDive = true;
    game.StepFrames(2);
    EXPECT_EQ(AnimState(), "Swim02");
}

TEST_F(PlayerSound, EachStateKeepsTheRightLoop) {
    Float();
    struct Case {
        const char* what;
        State state;
        IdleState idle;
        WalkState walk;
        const char* playing;  // the one loop left playing, or none
    } cases[] = {
        {"walking on land", State::Walk, IdleState::LandIdle, WalkState::LandWalk, kWalkLoop},
        {"swimming", State::Walk, IdleState::SwimIdle, WalkState::SwimWalk, kSwimLoop},
        {"floating", State::Stop, IdleState::SwimIdle, WalkState::SwimWalk, kFloatLoop},
        {"held", State::Drag, IdleState::LandIdle, WalkState::LandWalk, nullptr},
        {"standing", State::Stop, IdleState::LandIdle, WalkState::LandWalk, nullptr},
        {"dropped", State::DragEnd, IdleState::SwimIdle, WalkState::SwimWalk, nullptr},
        {"swimming again", State::Walk, IdleState::SwimIdle, WalkState::SwimWalk, kSwimLoop},
        {"startled", State::Surprised, IdleState::LandIdle, WalkState::LandWalk, nullptr},
    };
    // The rows run on one player without a reset, so their order is part of the test: floating
    // must silence the swim loop left by the row before it, and "swimming again" must start that
    // loop anew after a silent row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc->_State = c.state;
        pc->_IdleState = c.idle;
        pc->_WalkState = c.walk;
        // Without a direction the player stays in place, so the loop follows from the state and
        // the two modes alone.
        pc->_Left = pc->_Right = false;
        game.StepFrames(3);
        // All three loops are checked for every row, so a leftover one fails as well: floating
        // expects false, false, true. A null name stops at the first operand, before a string
        // would be built from it.
        for (const char* loop : {kWalkLoop, kSwimLoop, kFloatLoop})
            EXPECT_EQ(audio().IsPlaying(loop), c.playing && std::string(c.playing) == loop) << loop;
    }
    // The log is not cleared between rows, so this covers the whole table, including the three
    // frames spent in Surprised.
    EXPECT_EQ(HeardCount("a0"), 1) << "the startle voice, once";
}

TEST_F(PlayerSound, EachIdleDrawPlaysItsStateAndVoice) {
    struct Case {
        int draw;
        const char* state;
        const char* voice;  // a clip name prefix, or none
    } cases[] = {
        {0, "Player_BlinkEye", nullptr},  {1, "Player_WagTail", "m_aha_2"},   {2, "Idle", nullptr},
        {3, "Player_Yawning", "haqian_"}, {4, "Player_MouthCall", "heheng_"},
    };
    for (const Case& c : cases) {
        // Going back to Idle and waiting 3 s gives the previous draw's clip time to end; clearing
        // afterwards leaves only this draw's sound to be counted.
        pc->Play("Idle");
        game.StepSeconds(3);
        ClearHeard();
        pc->PlayerIdle(c.draw);
        // No frame is stepped after the draw, so PlayerIdle itself has to switch the clip and
        // start the voice.
        EXPECT_EQ(AnimState(), c.state) << c.draw;
        EXPECT_EQ(Heard().size(), c.voice ? 1u : 0u) << c.draw;
        if (c.voice) {
            EXPECT_EQ(HeardCount(c.voice), 1) << c.draw;
        }
    }
}

// Draw 2 shows "Idle", the same clip as plain standing, so it cannot be told apart and is left out
// here.
bool IsIdleState(const std::string& s) {
    return s == "Player_BlinkEye" || s == "Player_WagTail" || s == "Player_Yawning" ||
           s == "Player_MouthCall";
}

TEST_F(PlayerSound, RandomIdlesComeOnLandUnderTheChildsControlOnly) {
    struct Case {
        const char* what;
        bool water;
        ControlMode mode;
        bool idles;
    } cases[] = {
        {"standing on land", false, ControlMode::PlayerControl, true},
        {"floating", true, ControlMode::PlayerControl, false},
        {"in an interaction", false, ControlMode::SystemControl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.water) {
            Float();
            pc->_IdleState = IdleState::SwimIdle;
        }
        pc->_ControlMode = c.mode;
        ClearHeard();
        int seen = 0;
        // The state is sampled after every frame so that a short idle cannot come and go between
        // two looks.
        for (int i = 0; i < 1000; ++i) {  // 20 s: three or more idle draws
            game.StepFrames(1);
            if (IsIdleState(AnimState())) ++seen;
        }
        EXPECT_EQ(seen > 0, c.idles);
        // The voices are checked only where no idle may come; on land the draws are random, so no
        // particular voice can be expected.
        if (!c.idles) {
            for (const char* voice : {"m_aha_2", "haqian_", "heheng_"})
                EXPECT_EQ(HeardCount(voice), 0) << voice;
        }
    }
}

}  // namespace
}  // namespace dino::test
