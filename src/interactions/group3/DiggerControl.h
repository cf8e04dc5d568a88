#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Collider2D;
class SpriteRenderer;
class Transform;

// The digger ride. A tap on the hint (or a drop onto it) walks the dinosaur to the boarding point
// _OriginTr, facing left; the seated dinosaur _JumpDigger climbs in while the real one is hidden, the
// camera glides to _CameraTr and follows it. Then a finger held on the left half of the screen drives
// the digger left and swings its arm down, on the right half drives it right and swings the arm up.
// The pusher (_TriggerAddForce) shoves the stones it meets to the left; each stone that falls into
// _TriggerCollectStone is counted. From the first counted stone the back button ("DiggerBackButton",
// found by name) lets the dinosaur climb out; at one stone fewer than the row the dinosaur jumps out
// happily by itself and the digger is locked until _Visible has left the view, when the digger and the
// stones are put back where they stood.
//
// The stones are left out of the physics while nobody drives (a walking dinosaur passes them): they
// take part from climbing in on, and each one leaves again once it has come to rest after the ride.
class DiggerControl : public HintInteraction {
    DINO_COMPONENT(DiggerControl)
  public:
    // The seated dinosaur's animation; entering a state plays its animation state on _JumpDigger.
    enum class PlayerState { Empty = 0, JumpUp = 1, Idle = 2, Drive = 3, JumpDown = 4, HappyAndJumpDown = 5 };

    static constexpr float kBoardSeconds = 0.2f;       // seated to climbing in
    static constexpr float kClimbInSeconds = 1;        // climbing in to the child driving
    static constexpr float kCameraInSeconds = 0.8f;    // the glide to the cab
    static constexpr float kArmSeconds = 0.2f;         // one swing of the arm
    static constexpr float kBackButtonSeconds = 0.3f;  // the back button grows or shrinks
    static constexpr float kMinVolume = 0.4f;          // the engine's idle volume
    static constexpr float kRestSpeed = 0.05f;         // a stone slower than this (units/s) is at rest

    Required<Ref<SceneObject>> _Trigger;              // the start area
    Required<Ref<SceneObject>> _TriggerAddForce;      // the pusher, moving with the arm
    Required<Ref<SceneObject>> _TriggerFixedAngle;    // a stone in it may tumble
    Required<Ref<SceneObject>> _TriggerCollectStone;  // the pit's floor: stones in it are counted
    Required<Ref<SceneObject>> _Button;
    Required<Ref<Transform>> _CameraTr;      // followed while driving
    Required<Ref<SceneObject>> _JumpDigger;  // the seated dinosaur (ChangeDiggerState)
    Required<Ref<SceneObject>> _Arm01;
    Required<Ref<SceneObject>> _Arm02;
    Required<Ref<SceneObject>> _Arm03;
    Required<Ref<SceneObject>> _Visible;  // out of view after a finished ride: everything back
    Required<Ref<Transform>> _OriginTr;   // where the dinosaur climbs in and out
    Required<Ref<Transform>> _LeftTr;     // the driving limits (world x)
    Required<Ref<Transform>> _RightTr;
    Required<Ref<Transform>> _Transform;  // the digger that is driven
    Required<Ref<Animator>> _CaterpillarAni;
    Required<std::vector<Ref<Transform>>> _StoneTr;  // each with a body, tagged "Stone"

    // The seated dinosaur's state: write it with setState (the field alone plays nothing).
    PlayerState _State = PlayerState::Empty;
    bool _CanControl = false;  // driving input accepted
    bool _Rest = false;        // a reset is due on the next physics step

    Ref<SpriteRenderer> m_PlayerJumpSp;  // the seated dinosaur's body sprite
    Ref<Animator> m_JumpDiggerAni;
    Ref<SceneObject> m_BackButton;
    Ref<Collider2D> m_BackButtonCo;
    std::vector<Vector3> m_StoneTrs;
    std::vector<Quaternion> m_StoneRot;
    Vector3 m_DiggerOriginPos;
    float m_Force = 5;      // the push on a stone, times 100
    float m_Speed = 2;      // driving speed, units per second
    int m_StoneNumber = 0;  // stones to collect: one fewer than the row
    int m_StoneIndex = 0;   // stones counted; -10 once the ride is finished
    int m_EnterStoneIndex = 0;
    bool m_Left = false;  // a finger held on the left half
    bool m_Right = false;
    bool m_IsLeft = false;      // the arm is down
    bool m_EnterStone = false;  // the pusher is over the pit's rim: no swings
    bool m_isBack = false;      // the back button is offered
    float m_Arm01angle = 2, m_Arm02angle = 5, m_Arm03angle = 10;  // degrees of one swing
    float m_Volume = kMinVolume;
    float m_CurrentVolume = kMinVolume;

    PlayerState state() const { return _State; }
    // Plays the state's animation and its side effect; the state it already holds does nothing.
    void setState(PlayerState state);

    void OnFingerDown(Vector2 screenPos);
    void OnFingerUp(Vector2 screenPos);
    void OnClickButtonEvent();
    void OnClickBackButton();
    void RotateArm(float angle01, float angle02, float angle03);
    void RestStone();
    void AddVolume();
    void SlowDown();

  protected:
    void Start() override { Init(); }
    void FixedUpdate() override;
    void OnPlayEnded() override;

  private:
    void Init();
    void SubscribeTriggers();
    void SubscribeFingers();
    void RecordStart();
    bool TouchOnProp() const;
    void DriveStep();
    void RampVolume(float to);
    void ArmUp();
    void OfferBackButton();
    void ScaleBackButton(float scale, float seconds);
    void OnStoneCollected();
    void FinishRide();
    void ShowSeat(bool show);
    void SetStonesInPlay(bool inPlay);
    void RestStonesAtRest();
    Vector3 ViewOf(Vector3 at) const;

    Co IE_Board();
    Co IE_JumpUpDigger();
    Co IE_JumpDown();
    Co IE_HappyJumpDown();

    bool m_Riding = false;    // from the start of boarding to control back
    bool m_Settling = false;  // after a ride: stones leave the physics as they come to rest
};

DINO_ENUM(DiggerControl::PlayerState, Empty, JumpUp, Idle, Drive, JumpDown, HappyAndJumpDown);

}  // namespace dino
