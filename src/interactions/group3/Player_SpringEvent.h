#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class RigidBody2D;
class Transform;

// The spring launch to the floating island. The island bobs slowly up and down beside a big coil
// spring; a tap on the spring's hint (or a drop onto it) stops the island at _IslandStopY, walks the
// dinosaur to the nearer of the spring's two start points (a tie goes to the right one), and there
// "springevent_load" is made under this object: its double hops onto the spring, which squashes and
// flings it ("spring_boing") up onto the island, while the scene's spring plays the same state and the
// camera glides up to the landing. The dinosaur stands at _EndTr on the island, and the island bobs on
// with it. To get down the child walks it off either edge of the island (it falls and lands) or lifts
// it off.
//
// The island keeps the dinosaur standing steadily on it because it moves as a kinematic body when it
// has one (the physics then carries what stands on it); without a body it is moved by its transform.
//
// The load template's double stands on the spring's top at rest and is drawn for both sides by two
// states: the island lies east of the spring, so a double mirrored for the west side would fly west.
class Player_SpringEvent : public HintInteraction {
    DINO_COMPONENT(Player_SpringEvent)
  public:
    // Scaled seconds: standing on the start point to asking for the load object; from its arrival
    // to the boing, from there to the dinosaur standing on the island, from there to control back.
    static constexpr float kLoadDelay = 0.2f;
    static constexpr float kBoingDelay = 0.5f;
    static constexpr float kLandDelay = 0.9f;
    static constexpr float kControlDelay = 0.2f;
    static constexpr float kCameraSeconds = 1.5f;  // the camera's glide up to the landing
    static constexpr float kBobSpeed = 0.3f;       // island local units per second

    Required<Ref<SceneObject>> _Island;           // the floating island, bobbing in its local y
    Required<Ref<SceneObject>> _Button;           // the hint
    Required<Ref<SceneObject>> _Trigger;          // the start area: the feet in it show the hint
    Required<Ref<Transform>> _EndTr;              // the landing point on the island, and the camera's target
    Required<Ref<Transform>> _LeftTr, _RightTr;   // the start points west and east of the spring
    Required<Ref<Animator>> _ScenePlaySpringAni;  // the scene spring's animator
    float _IslandStopY = 8.31f;                   // the island's local y while the dinosaur jumps

    Ref<SceneObject> m_LoadPlaySpring;
    Ref<Animator> m_LoadPlaySpringAni;
    float m_UpY = 10;  // the bobbing bounds, the island's local y
    float m_DownY = 8;
    float m_Speed = 0;    // kBobSpeed once set up
    bool m_Move = false;  // the island bobs
    bool m_Up = false;    // the bobbing direction
    bool m_Down = false;
    bool m_Left = false;  // the walk heads for _LeftTr
    bool m_Right = false;

    void OnClickButtonEvent();
    // One physics step of the bobbing: up or down by m_Speed times the step, turning round past
    // m_UpY (in the same step) and below m_DownY.
    void IslandMove();
    // The bobbing stops and the island stands at (0, _IslandStopY, 0) at once.
    void IslandStop();

  protected:
    void Start() override { Init(); }
    void FixedUpdate() override { IslandMove(); }
    void Init();
    Co IE_PlaySpring();
    Co IE_ArriveTargetPos(bool left);
    Co IE_Delaty(bool left);
    void OnPlayEnded() override;

  private:
    // The island to local position `p`: by its kinematic body through the next step when it has
    // one, else by its transform.
    void PlaceIsland(Vector3 p, bool teleport);
    RigidBody2D* IslandBody() const;
    Vector3 FollowView() const;  // where the follow holds the view over a dinosaur standing at _EndTr
};

}  // namespace dino
