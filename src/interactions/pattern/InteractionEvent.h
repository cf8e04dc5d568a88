#pragma once
#include <initializer_list>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class CameraFollow;
class Player_Controller;
class SceneObject;
class Transform;

// The shared moves of every interaction: taking the dinosaur from the child and giving it back,
// parking, hiding and showing it at scene points, gliding the camera, and the load animation object.
// An interaction derives from this (or from HintInteraction when it has a hint button), declares its
// own scene fields, and writes its choreography as one timed sequence of these calls:
//
//   void Init() { if (!InitInteraction({{"_EndPos", bool(_EndPos)}})) return; ... }
//
//   co_await WaitSeconds(0.2f);
//   co_await CreateLoad(&gameObject(), "playerbumptree_load", _PlayerBumpLoad);
//   if (!_PlayerBumpLoad) co_return;   // no such template: control was given back already
//   HidePlayer(); ...
class InteractionEvent : public Script {
    DINO_COMPONENT(InteractionEvent)
  public:
    // The dinosaur's facing as its local scale x.
    static constexpr float kFaceRight = 1;
    static constexpr float kFaceLeft = -1;
    // How long CreateLoad waits for a template from a bundle before it gives up (scaled seconds).
    static constexpr float kLoadPatience = 15;

    // Found at start by InitInteraction (run-time state, public like the controller's own).
    Ref<SceneObject> m_Player;
    Ref<Player_Controller> m_PlayerControl;
    Ref<CameraFollow> m_CameraFollow;
    float m_MinDis = 0.2f;  // arrival distance, world units

  protected:
    struct SceneField {
        const char* name;
        bool set;
    };
    // The first step of every Init: finds the dinosaur (tag "Player"), its controller and the main
    // camera's follow script, and checks the scene references the script cannot do without. Logs
    // each thing that is missing (a set-up error of the scene); the interaction then stays idle.
    bool InitInteraction(std::initializer_list<SceneField> required);
    // InitInteraction succeeded.
    bool Ready() const;

    // _ControlMode := SystemControl.
    void HandToSystem();
    // PlayerControl, Stop, "Idle", both direction flags cleared.
    void GiveControlBack();
    // The 3D distance between the dinosaur and `point` (world positions).
    float DistanceToPlayer(const Transform& point) const;
    // Parks it: Stop, "Idle", both direction flags cleared (the control mode stays).
    void StopPlayer();
    // Stop, "Idle", and standing on `point` (see PlacePlayer).
    void Arrive(const Transform& point, float facing);
    // The dinosaur at `point`'s world position with its local rotation...
    void MovePlayerTo(const Transform& point);
    // ...and local scale (facing, 1, 1).
    void PlacePlayer(const Transform& point, float facing);
    // PlacePlayer, then the dinosaur is shown again.
    void ShowPlayerAt(const Transform& point, float facing);
    void HidePlayer();
    // A kinematic body stays where the animation leaves it; dynamic gives it back to gravity.
    void SetPlayerKinematic(bool kinematic);

    // CameraFollow._IsFollow.
    void SetCameraFollow(bool follow);
    // Position tween of the camera to (point.x, point.y, the camera's own z) over `seconds`.
    void GlideCamera(const Transform& point, float seconds, bool worldSpace = false);
    SceneObject* CameraObject() const;

    // Creates the load animation object `name` under `parent` and waits until it arrives; `into`
    // holds it afterwards. Packaged templates arrive at once (no wait); from a bundle, on a later
    // frame. A template that never arrives leaves `into` empty after OnLoadMissing ran.
    Co CreateLoad(SceneObject* parent, std::string name, Ref<SceneObject>& into);
    // MgrPrefab.Unload(load, 0): gone at the end of the frame, and its memory reclaimed.
    void ReleaseLoad(Ref<SceneObject>& load);
    // The load object could not be made: the default shows the dinosaur where it is, makes its body
    // dynamic, switches the camera follow on and gives control back.
    virtual void OnLoadMissing();

  private:
    bool m_Ready = false;
};

}  // namespace dino
