// The dinosaur hidden as a whole figure while it stays in the scene (a sleeping or basking start
// behind a double): no state rule and no clip shows a part of it until it is shown again.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"

namespace dino::test {
namespace {

class PlayerFigure : public PlayerTest {
  protected:
    int PartsShown() const {
        std::vector<SpriteRenderer*> sprites;
        player->GetComponentsInChildren<SpriteRenderer>(sprites, false);
        int n = 0;
        for (SpriteRenderer* s : sprites) n += s->enabled() ? 1 : 0;
        return n;
    }
};

// None shows the head and legs every step, Swim keys them on in its clip, Walk plays its clip: while
// the figure is hidden none of that shows a part.
TEST_F(PlayerFigure, AHiddenFigureStaysHiddenInEveryState) {
    ASSERT_GT(PartsShown(), 0);
    pc->ShowFigure(false);
    for (State s : {State::None, State::Stop, State::Walk, State::Drag, State::DragEnd}) {
        pc->_State = s;
        game.StepSeconds(0.3f);
        EXPECT_EQ(PartsShown(), 0) << "state " << static_cast<int>(s);
    }
    pc->_IdleState = IdleState::SwimIdle;  // the floating poses key the separate parts on
    pc->_State = State::Stop;
    game.StepSeconds(0.5f);
    EXPECT_EQ(PartsShown(), 0);
    pc->_State = State::FallDown;  // a state that leaves the animator to the clip it plays
    for (const char* clip : {"Idle", "Surprised", "Drag"}) {  // each clip keys every part on
        pc->Play(clip);
        game.StepSeconds(0.1f);
        EXPECT_EQ(PartsShown(), 0) << clip;
    }
    EXPECT_FALSE(pc->figureShown());
}

TEST_F(PlayerFigure, ShownAgainItFollowsItsStateOnceMore) {
    pc->ShowFigure(false);
    pc->_State = State::None;
    game.StepSeconds(0.2f);
    pc->ShowFigure(true);
    game.StepSeconds(0.2f);
    EXPECT_TRUE(player->GetComponent<SpriteRenderer>()->enabled()) << "the body";
    EXPECT_TRUE(pc->_HeadSp->enabled()) << "None shows the separate head";
    EXPECT_TRUE(pc->figureShown());
}

}  // namespace
}  // namespace dino::test
