#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/object/Ref.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Renderer;
class SpriteRenderer;

// The mother's nest. In the level that opens the game (_FirstRun) it stages the hatching: the
// dinosaur waits hidden at _BornPos while "born_load" plays it breaking out of the egg, then the
// camera settles on it and the child gets control. Afterwards the nest is an interaction: while
// the mother's head is on screen she idles every 8 to 14 s, and the hint button walks the dinosaur
// to the nearer of two jump points, from where "withmotherplay_load" jumps it up to her and back
// down to _BornPos. The script's own object is the start area (a trigger collider); unlike the
// other props, the hint takes any tap (it only shows while the feet are in the area and stays
// inactive during the hatching).
class PlayerBorn : public HintInteraction {
    DINO_COMPONENT(PlayerBorn)
  public:
    // Scene references.
    Required<Ref<SceneObject>> _ScenePlayerMother;  // carries her animator
    Required<Ref<SceneObject>> _SceneMotherHead;    // its renderer's visibility gates her idles
    Required<Ref<SceneObject>> _JumpLeftParent;
    Required<Ref<SceneObject>> _JumpRightParent;
    Required<Ref<SceneObject>> _BornParent;
    Ref<SceneObject> _Player;  // when unset, the dinosaur tagged "Player"
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Egg;
    Required<Ref<Transform>> _BornPos;  // where it hatches and where it lands after playing
    Required<Ref<Transform>> _LeftJumpPos;
    Required<Ref<Transform>> _RightJumpPos;
    bool _FirstRun = false;

    // Run-time state.
    Ref<SceneObject> _LoadJump;
    Ref<SceneObject> _LoadBorn;
    Ref<Animator> m_LoadBornAni;
    Ref<Animator> m_ScenePlayerMotherAni;
    Ref<Animator> m_LoadJumpAni;
    Ref<SpriteRenderer> m_LoadJumpSp;  // the jump double's body; the rest of its figure sorts with it
    Ref<SpriteRenderer> m_PlayerSp;
    Ref<Transform> m_JumpOutPos;
    float X = 0;  // camera target of the latest LimitCamera
    float Y = 0;
    float m_TempTime = 0;
    float n = 2;  // seconds until the mother's next idle
    bool m_IsLeftPos = true;
    bool m_MotherIdle = false;

    // X and Y := the target's x and y clamped into the camera's follow bounds.
    void LimitCamera(const Transform& target);
    // The play with the mother, from the nearer jump point (the right one when both are as near).
    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void FixedUpdate() override { MotherIdle(); }
    // The hatching or the jump gave up: the nest goes back to rest with its hint.
    void OnGiveUp() override;

  private:
    void Init();
    void StartHatching();
    void MotherIdle();
    Transform& JumpPos() const { return m_IsLeftPos ? *_LeftJumpPos : *_RightJumpPos; }

    Co IE_PlayerBorn();
    Co IE_WithMotherPlay();

    Ref<Renderer> m_MotherHeadRenderer;
};

}  // namespace dino
