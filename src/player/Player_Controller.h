#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"
#include "player/PlayerTypes.h"
#include "water/ISwimmer.h"

namespace dino {

class Animator;
class PlayerDragObject;
class RigidBody2D;
class SpriteRenderer;
class Transform;

// The baby dinosaur: turns taps left or right of it into walks, reacts to being lifted and dropped,
// picks its animation state and loop sound from _State every physics step, and plays random idles.
// Interactions drive it through the public fields: _ControlMode := SystemControl takes the child's
// control away; GiveControlBack() is the one way to return it. The controller never starts an
// interaction itself.
class Player_Controller : public Script, public ISwimmer {
    DINO_COMPONENT(Player_Controller)
  public:
    PlayerAudio m_PlayerAudio = PlayerAudio::None;  // backing value of the loop-sound property
    Ref<SpriteRenderer> _FrontLegSp;  // separate part sprites, shown only in the water poses and in None
    Ref<SpriteRenderer> _HindLegSp;
    Ref<SpriteRenderer> _HeadSp;
    Vector2 _CenterOfMass;  // given to the rigid body at start, body-local
    State _State = State::Stop;
    IdleState _IdleState = IdleState::LandIdle;
    WalkState _WalkState = WalkState::LandWalk;
    ControlMode _ControlMode = ControlMode::PlayerControl;
    float _PlayerMoveSpeed = 2;  // world units per second
    Ref<Animator> _PlayerAnimator;
    bool _Left = false;
    bool _Right = true;
    bool _CanControl = true;  // false between a drop and the next floor or water contact
    bool _isDive = false;     // selects the "Swim02" floating pose
    bool _Disable = false;    // input lock
    bool _LimitMove = false;  // inside a limit area: walking left does nothing
    Ref<Transform> m_Transform;
    Ref<SpriteRenderer> m_PlayerSp;
    Ref<PlayerDragObject> m_UIDragObject;

    // The loop-sound property.
    PlayerAudio _PlayerAudio() const { return m_PlayerAudio; }
    void _PlayerAudio(PlayerAudio value);

    // Touch handlers: the gesture recognizer's finger reports (screen pixels, origin bottom-left)...
    void OnFingerDown(Vector2 screenPos);
    void OnFingerUp(Vector2 screenPos);
    // ...and the touch camera's events on the dinosaur itself.
    void OnClick() override;
    void OnDragStart() override;
    void OnDrag(Vector2 delat) override;
    void OnDragEnd() override;

    // Body sorting order := layer; front leg and head one above, hind leg one below; the figure's
    // tail (one below) and far-side legs (two below) follow when it has them.
    void ChangePlayerSprierLayer(int spriterLayer);
    // The separate head and leg sprites on or off (the body-part rule of each state); no effect
    // while the whole figure is hidden.
    void ShowSpriter(bool isShow);
    // The whole figure (body, head, legs, tail) hidden or shown while the dinosaur stays active:
    // a sleeping or basking start keeps it in the scene behind a double. While hidden, neither the
    // state rules nor the clips (which key the parts on) show any part.
    void ShowFigure(bool show);
    bool figureShown() const { return m_FigureShown; }

    // `_ControlMode` := PlayerControl, `_State` := Stop, "Idle", both direction flags cleared.
    void GiveControlBack();
    // Requests an animation state on _PlayerAnimator (no restart when it already plays).
    void Play(const std::string& state);

    void Player_EnAudio();
    void PlayerSupriseAudio();
    void PlayerIdle_WagTail();
    void PlayerIdle_Yawning();
    void PlayerWalkAudio();
    // Animation cues: called by the dinosaur's clips by name.
    void PlayerFallAudio();
    void PlayerSupriseLandAudio();
    void DivingAudio();
    void CorrectionRotate();

    // The dinosaur of the scene (tag "Player"), or null.
    static Player_Controller* Find();

    // The water's question: held by a finger (Drag) or just let go (DragEnd).
    bool HeldOrJustDropped() const override { return _State == State::Drag || _State == State::DragEnd; }

    // The rigid body on the dinosaur's own object (null without one).
    RigidBody2D* Rigidbody() const;
    // The first three colliders of the dinosaur's own object: triggers while it is held or dropped,
    // solid again once a floor or the water catches it.
    void SetCollidersTrigger(bool isTrigger);
    bool CollidersTrigger() const;  // the first of the three is (they switch together)

    // The random idle of the idle timer with its draw given (0 to 4; 2 does nothing), and the
    // drag idle with its n (2 to 4): the timers draw these from the engine's random source.
    void PlayerIdle(int draw);
    void PlayerDragIdle(int n);

    static constexpr int kHeldLayer = 200;    // sorting order while held or bouncing
    static constexpr int kLandedLayer = 50;   // after landing or entering the water
    static constexpr float kLandGravity = 4;  // gravity scale on land and after a release
    static constexpr float kWaterGravity = 1.2f;
    static constexpr float kMaxTilt = 60;  // degrees either way (CorrectionRotate)

  protected:
    void Start() override;
    void FixedUpdate() override;
    // After the animation has written the pose: keeps a hidden figure hidden.
    void LateUpdate() override;

  private:
    void CacheParts();
    void StateStep();
    void WalkStep();
    void RandomIdle();
    void RandomDragIdle();
    void SubscribeFingers();
    bool FingerOnPropOrSelf() const;
    void StopLoops();
    Co IE_EndWalk();

    // Child sprites the body-part rule also moves when the figure has them: the tail one below the
    // body, the far-side legs two below.
    Ref<SpriteRenderer> m_TailSp;
    Ref<SpriteRenderer> m_FarFrontLegSp;
    Ref<SpriteRenderer> m_FarHindLegSp;
    bool m_FigureShown = true;
    bool m_SpriterShown = false;  // the last ShowSpriter request, restored when the figure shows again
};

}  // namespace dino
