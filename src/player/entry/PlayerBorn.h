#pragma once
#include "interactions/pattern/InteractionEvent.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Collider2D;
class Renderer;
class SceneObject;
class SpriteRenderer;
class Transform;
class TweenScale;

// The mother's nest. In the level that opens the game (_FirstRun) it stages the hatching: the
// dinosaur waits hidden at _BornPos while "born_load" plays it breaking out of the egg, then the
// camera settles on it and the child gets control. Afterwards the nest is an interaction: while
// the mother's head is on screen she idles every 8 to 14 s, and the hint button walks the dinosaur
// to the nearer of two jump points, from where "withmotherplay_load" jumps it up to her and back
// down to _BornPos. The script's own object is the start area (a trigger collider).
//
// Unlike the other props, a tap is taken whatever the dinosaur is doing: the button is only
// tappable while the feet are in the start area, and it goes inactive during the hatching. That,
// and the choice between two walk targets, is why this builds on the shared interaction moves
// (InteractionEvent) but keeps its own hint, tap and walk instead of HintInteraction's.
class PlayerBorn : public InteractionEvent {
    DINO_COMPONENT(PlayerBorn)
  public:
    // The shared moves keep these; they are this script's fields too.
    using InteractionEvent::m_CameraFollow;
    using InteractionEvent::m_MinDis;
    using InteractionEvent::m_PlayerControl;

    // Scene references.
    Ref<SceneObject> _ScenePlayerMother;  // carries her animator
    Ref<SceneObject> _SceneMotherHead;    // its renderer's visibility gates her idles
    Ref<SceneObject> _JumpLeftParent;
    Ref<SceneObject> _JumpRightParent;
    Ref<SceneObject> _BornParent;
    Ref<SceneObject> _Player;  // when unset, the dinosaur tagged "Player"
    Ref<SceneObject> _Button;
    Ref<SceneObject> _Egg;
    Ref<Transform> _BornPos;  // where it hatches and where it lands after playing
    Ref<Transform> _LeftJumpPos;
    Ref<Transform> _RightJumpPos;
    bool _FirstRun = false;

    // Run-time state.
    Ref<SceneObject> _LoadJump;
    Ref<SceneObject> _LoadBorn;
    Ref<Animator> m_LoadBornAni;
    Ref<Animator> m_ScenePlayerMotherAni;
    Ref<Animator> m_LoadJumpAni;
    Ref<SpriteRenderer> m_LoadJumpSp;  // the jump double's body; the rest of its figure sorts with it
    Ref<SpriteRenderer> m_PlayerSp;
    Ref<Collider2D> m_ButtonCo;
    Ref<TweenScale> m_ButtonScale;
    Ref<Transform> m_JumpOutPos;
    float X = 0;  // camera target of the latest LimitCamera
    float Y = 0;
    float m_TempTime = 0;
    float n = 2;            // seconds until the mother's next idle
    bool m_Open = false;
    bool m_IsLeftPos = true;
    bool m_MotherIdle = false;
    bool m_OpenPassiveTrigger = true;

    // X and Y := the target's x and y clamped into the camera's follow bounds (unclamped when the
    // camera has none).
    void LimitCamera(const Transform& target);
    // The play with the mother: hides the hint and walks the dinosaur to the nearer jump point
    // (the right one when both are as near).
    void OnClickButtonEvent();

  protected:
    void Start() override;
    void FixedUpdate() override;
    // The template could not be made: the nest goes back to rest with the dinosaur shown.
    void OnLoadMissing() override;

  private:
    void Init();
    void Subscribe();
    void ShowButton(bool show);
    void EnableButton(bool enable);
    void ArriveAtJumpPos();
    void MotherIdle();
    void SetLoadJumpOrder(int order);
    void MoveCamera(float duration);
    void ShowPlayerSprites();
    Transform& PlayerTransform() const;
    Transform& JumpPos() const;

    Co IE_PlayerBorn();
    Co IE_PlayerJump();
    Co IE_WithMotherPlay();
    Co IE_PlayerLoading();

    Ref<Renderer> m_MotherHeadRenderer;
};

}  // namespace dino
