#pragma once
#include <cstdint>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Collider2D;
class SimulateRopeEvent;
class TweenScale;
class Tweener;

// The counterweight elevator between the lower landing and the top landing on the cliff: two
// pedals hung on ropes over two gears, and a big friendly dragon as the counterweight.
//
// Riding up (the hint at the lower landing, or a drop onto it): the dinosaur walks to the nearer of
// the two lower boarding points and hops onto the right pedal; the dragon hops from its perch onto
// the raised left pedal, which sinks while the right one carries the dinosaur up; the dinosaur hops
// off onto the top landing. Riding down (the hint on the top landing): the dinosaur hops on at the
// top, the pedals swap back, the dragon hops off onto its perch and the dinosaur off at the lower
// landing's left boarding point. The gears and the sliding foliage are the rope scenery's
// (SimulateRopeEvent), driven from here.
//
// The pedals and ropes live in one space (their common parent) in which their targets below are
// fixed: the scene scales that space to the drop between the landings. The scene dragon is a child
// of the left pedal (its perch is level with the raised pedal) and its double is made there too.
//
// A dinosaur that reaches a landing while the elevator is at the other one (lifted there by a
// finger) calls it over: the pedals come by themselves, the dragon hopping on or off, and that
// landing's hint works again.
class Player_Elevator : public HintInteraction {
    DINO_COMPONENT(Player_Elevator)
  public:
    enum class WuboDragonState : int32_t { Idle = 0, Jump = 1 };

    // The pedals' and ropes' targets in their parent's space: the right pedal raised, or sunk.
    static constexpr Vector3 kLiftUpLeft{34.527f, 1.8f, 0}, kLiftUpRight{39.722f, 10.17f, 0};
    static constexpr Vector3 kLiftUpRopeLeft{1, 55, 1}, kLiftUpRopeRight{1, 19, 1};
    static constexpr Vector3 kLiftDownLeft{34.527f, 13.1f, 0}, kLiftDownRight{39.722f, -1.3f, 0};
    static constexpr Vector3 kLiftDownRopeLeft{1, 19, 1}, kLiftDownRopeRight{1, 55.5f, 1};
    // Where the dinosaur's double sits on the right pedal (the pedal's space).
    static constexpr Vector3 kJumpLoadAt{0, 0.41f, 0};
    static constexpr float kBoardCameraSeconds = 0.8f;  // the glide to _CameraTr as the dinosaur boards
    static constexpr float kStepSeconds = 1;            // each beat of a ride
    static constexpr float kIdleMin = 2, kIdleMax = 4;  // seconds between two of the dragon's idles

    Required<Ref<SceneObject>> _ButtonDown;  // the hint at the lower landing: the ride up
    Required<Ref<SceneObject>> _ButtonUp;    // the hint on the top landing: the ride down; inactive at start
    Required<Ref<SceneObject>> _DownTrigger, _UpTrigger;          // their start areas
    Required<Ref<SceneObject>> _DownLeftTr, _DownRightTr, _UpTr;  // the boarding points
    Required<Ref<SceneObject>> _PedalLeft, _PedalRight;
    Required<Ref<SceneObject>> _RopeLeft, _RopeRight;  // stretched along their y
    // Leaf pieces tagged "Leaves" (on the pedals' leaf bands) entering these are shown or hidden.
    Required<Ref<SceneObject>> _LeavesTriggerLeft, _LeavesTriggerRight;
    Required<Ref<SceneObject>> _SceneWuboDragon;        // the dragon on its perch, with its animator
    Required<Ref<SceneObject>> _SceneWuboDragonParent;  // where the dragon's double is made
    Required<Ref<SceneObject>> _CameraTr;               // where the camera looks while the dinosaur boards
    Required<Ref<SimulateRopeEvent>> m_SimulateRopEvent;
    float _MoveTime = 1;  // seconds the pedals and ropes take to move

    Ref<Collider2D> m_ButtonUpCo, m_ButtonDownCo;
    Ref<TweenScale> m_ButtonUpScale, m_ButtonDownScale;
    Ref<SceneObject> m_LoadPlayerJump;  // "playerjumplift_load" on the right pedal during a ride
    Ref<Animator> m_LoadPlayerJumpAni;  // the animator of its first child
    Ref<SceneObject> m_LoadWuboDragon;  // "wubodragon_load": on the left pedal while the elevator is up
    Ref<Animator> m_LoadDragonAni;
    Ref<Animator> m_SceneWuboDragonAni;
    WuboDragonState m_State = WuboDragonState::Idle;
    bool m_isHide = false;  // the pedals are in the raised-right position (the elevator is up)
    bool m_isUp = false;    // the current boarding is at the top landing
    bool m_isLeft = false, m_isRight = false;  // the chosen lower boarding point

    void OnClickDownButtonEvent();
    void OnClickUpButtonEvent();
    void LiftUp();
    void LiftDown();
    // A ride or a call of the elevator is under way.
    bool busy() const { return m_Busy; }

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_Ride(bool up);
    Co IE_DownEnter();
    Co IE_UpEnter();
    Co IE_CallDown();
    Co IE_CallUp();
    // The dragon's double made on the left pedal (not one of the play's loads: it stays there while
    // the elevator is up). False when the template could not be made.
    Task<bool> MakeDragonLoad();
    Co SettleCamera(Ref<Tweener> glide);
    void ReleaseDragonLoad();
    void DragonLoadIdle();
    // Which landing's hint is there: the top one while the elevator is up, else the lower one.
    void SetButtons(bool up);
    // Where the follow puts the view for a dinosaur standing on `point`.
    Vector3 FollowView(const Transform& point) const;
    void OnCall(Collider2D& other, bool atTop);
    void OnLeaves(Collider2D& other, bool showWhenUp);
    void OnGiveUp() override;
    void OnPlayEnded() override;

  private:
    bool m_Busy = false;
    bool m_Switched = false;  // the buttons were swapped for the ride that runs
};

DINO_ENUM(Player_Elevator::WuboDragonState, Idle, Jump);

}  // namespace dino
