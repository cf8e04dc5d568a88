#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The ball game with the friendly little dragon. This object's animator plays the scene's dragon
// with its ball (a numbered idle every 1 to 3 s). A tap on the hint (or a drop onto it) walks the
// dinosaur to _StartPos facing east, and "player_playball_load" is made under this object: its double
// and its dragon play ball while the scene's dragon and the dinosaur are hidden and the camera looks
// 5 east of the start point; the dinosaur then stands at _EndPos, and the load object stays, its
// dragon idling without the ball every 2 to 4 s. The game plays once: the ball and the hint come back
// only when _BallVisible has left every camera's view.
//
// Both idle timers are registered once, at the start, and reach the animators through handles: a
// load object released by the reset is never played again. A reset that comes while a game runs
// (the camera looking east may take the marker out of view) is left alone; the game owns the dragon
// until it ends.
class Player_PlayBall : public HintInteraction {
    DINO_COMPONENT(Player_PlayBall)
  public:
    enum class WuboDragonState { Idle = 0, PlayBall = 1, NoBallIdle = 2 };

    // Scaled seconds from the load object's arrival: the dinosaur hidden, back at the end point
    // (5.1), control back (5.5).
    static constexpr float kHideDelay = 0.1f;
    static constexpr float kGameSeconds = 5;
    static constexpr float kControlDelay = 0.4f;
    static constexpr float kCameraOut = 5;  // the camera looks this far east of the start point
    static constexpr float kGlideOutSeconds = 0.5f;
    static constexpr float kGlideBackSeconds = 0.4f;
    static constexpr float kIdleMin = 1, kIdleMax = 3;              // the scene dragon, with its ball
    static constexpr float kNoBallIdleMin = 2, kNoBallIdleMax = 4;  // the load object's, without

    Required<Ref<SceneObject>> _WuboDragon;   // the scene's dragon, hidden while the load object plays it
    Required<Ref<SceneObject>> _BallVisible;  // out of view: the reset; in view: the scene animator on
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;  // the start area
    Required<Ref<SceneObject>> _StartPos;
    Required<Ref<SceneObject>> _EndPos;

    Ref<SceneObject> m_LoadPlayBall;
    Ref<Animator> m_LoadPlayBallAni;
    Ref<Animator> m_ScenePlayBallAni;  // this object's: the scene dragon with its ball
    WuboDragonState m_State = WuboDragonState::Idle;
    bool m_IsDetection = true;  // the start area may arm the hint

    void OnClickButtonEvent();
    // One firing of either idle timer; `pick` is 1 or 2 (the numbered idle of the scene dragon).
    void RandomIdle(int pick);
    void NoBallIdle();
    // The ball back with the scene's dragon, the hint armed again (not while a game runs).
    void ResetBall();

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;
    void OnGiveUp() override;

  private:
    void Init();
    // Where the follow puts the view for a dinosaur standing at `at`, `east` further along.
    Vector3 FollowView(Vector3 at, float east = 0) const;

    Co IE_PlayBall();
    Co IE_PlayAni();

    bool m_Playing = false;  // from the start to giving control back
};

DINO_ENUM(Player_PlayBall::WuboDragonState, Idle, PlayBall, NoBallIdle);

}  // namespace dino
