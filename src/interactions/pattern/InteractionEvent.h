#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interactions/pattern/InteractionCamera.h"
#include "interactions/pattern/PropRestore.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class Player_Controller;
class Renderer;
class SceneObject;
class TweenPosition;
class Transform;

// How a walk arrives, beyond the facing: flags to combine. By default the dinosaur arrives strictly
// within the arrival distance and is snapped onto the target's position and local rotation.
enum WalkRule : unsigned {
    kStrict = 0,
    kInclusive = 1u << 0,     // arrives at exactly the arrival distance too
    kKeepRotation = 1u << 1,  // takes the target's position only
    kTieGoesFirst = 1u << 2,  // WalkToNearer: equal distances pick the first target (else the second)
};
// Which of two walk targets was reached (None: the walk gave up).
enum class Reached { None, First, Second };

// The interaction kit's base: every scripted play with a prop derives from it (or from
// HintInteraction when it has hint buttons) and writes its choreography as one straight timed
// sequence of these steps:
//
//   Co IE_PlayerBumpTree() {
//       const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
//       if (!arrived) co_return;          // gave up: control is back, the props restored
//       co_await WaitSeconds(0.2f);
//       _PlayerBumpLoad = co_await CreateLoad(&gameObject(), "playerbumptree_load");
//       if (!_PlayerBumpLoad) co_return;   // gave up: the dinosaur and the prop are back already
//       StartLoad(*_PlayerBumpLoad, "Player_BumpTree");
//       HideUntilDone(*_Tree);
//       ...
//       FinishPlay();                      // props restored, camera follows, control back
//   }
//
// Steps that can fail (a walk that gets nowhere, a template that never comes) give up on their
// own: one warning naming the script, its object and what failed, then the dinosaur is shown and
// given back to the child, the camera follows it again, the props are restored (whatever the script
// hid with the *UntilDone steps) and any load object is released. The sequence then only returns.
class InteractionEvent : public Script {
    DINO_COMPONENT(InteractionEvent)
  public:
    // The dinosaur's facing as its local scale x; kKeepFacing leaves it as it is.
    static constexpr float kFaceRight = 1;
    static constexpr float kFaceLeft = -1;
    static constexpr float kKeepFacing = 0;
    // How long CreateLoad waits for a template from a bundle before it gives up (scaled seconds).
    static constexpr float kLoadPatience = 15;
    // A walk that has not come nearer its target for this long is blocked (scaled seconds).
    static constexpr float kStuckSeconds = 2.5f;

    // Found at start by InitInteraction (run-time state, public like the controller's own).
    Ref<SceneObject> m_Player;
    Ref<Player_Controller> m_PlayerControl;
    Ref<CameraFollow> m_CameraFollow;
    float m_MinDis = 0.2f;  // arrival distance, world units
    bool m_Open = false;    // walking to a start point under system control

  protected:
    // The first step of every Init: finds the dinosaur (tag "Player"), its controller and the main
    // camera's follow script, and checks the script's required scene fields. Logs each thing that is
    // missing (a set-up error of the scene); the interaction then stays idle.
    bool InitInteraction();
    bool Ready() const;
    // The dinosaur can be seen: active, with its figure shown (a play may hand control back while
    // a double stands in for it, as the basking does; nothing else may start from there).
    bool PlayerSeen() const;
    // Uses `player` instead of the dinosaur found by tag (a script with a scene field for it).
    void UsePlayer(SceneObject& player);

    // ---- the dinosaur --------------------------------------------------------------------------
    void HandToSystem();     // _ControlMode := SystemControl
    void GiveControlBack();  // PlayerControl, Stop, "Idle", both direction flags cleared
    void StopPlayer();       // Stop, "Idle", both flags cleared; the control mode stays
    float DistanceToPlayer(const Transform& point) const;  // 3D, world positions
    // Stop, "Idle", and standing on `point`: its position, its local rotation (unless kKeepRotation)
    // and local scale (facing, 1, 1) unless kKeepFacing.
    void Arrive(const Transform& point, float facing, unsigned rules = kStrict);
    void MovePlayerTo(const Transform& point);                // position and local rotation
    void PlacePlayer(const Transform& point, float facing);   // ... and local scale (facing, 1, 1)
    void ShowPlayerAt(const Transform& point, float facing);  // PlacePlayer, then activated
    void HidePlayer();  // deactivated: every part of it, its colliders and its scripts
    // The whole figure hidden while the dinosaur stays active (a sleeping or basking start).
    void ShowPlayerFigure(bool show);
    // A kinematic body stays where the animation leaves it; dynamic gives it back to gravity.
    void SetPlayerKinematic(bool kinematic);

    // ---- walking -------------------------------------------------------------------------------
    // Hands control to the system and walks the dinosaur to `target`, one physics step at a time,
    // until it is within m_MinDis (3D); then arrives (Arrive) and yields true. At once when it is
    // already there. Yields false after giving up: the dinosaur made no progress for kStuckSeconds
    // (a wall, an obstacle, a limit area, _Disable), walked past a target off its standing line, or
    // the target went away.
    //
    //   const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
    //   if (!arrived) co_return;   // named first: see the g++ note in Sequence.h
    Task<bool> WalkTo(const Transform& target, float facing = kKeepFacing, unsigned rules = kStrict);
    // The same to a world position (arriving there keeps the dinosaur's rotation).
    Task<bool> WalkTo(Vector3 point, float facing = kKeepFacing, unsigned rules = kStrict);
    // The nearer of the two (NearerOf), walked to with its facing; which one was reached, or None
    // after giving up.
    Task<Reached> WalkToNearer(const Transform& first, float firstFacing, const Transform& second,
                               float secondFacing, unsigned rules = kStrict);
    Reached NearerOf(const Transform& first, const Transform& second, unsigned rules = kStrict) const;

    // ---- the camera (see InteractionCamera) -------------------------------------------------------
    void SetCameraFollow(bool follow) { m_Camera.SetFollow(follow); }
    // (x, y) clamped into the follow camera's bounds, as the follow itself would put the camera.
    Vector2 LimitCamera(Vector3 target) const { return m_Camera.Limit(target); }
    // A world-space glide of the camera to `point` clamped into the bounds (the camera's own z, or
    // `z`), so that following again afterwards does not snap it.
    TweenPosition* GlideCamera(const Transform& point, float seconds);
    TweenPosition* GlideCamera(Vector3 point, float seconds, std::optional<float> z = {}) {
        return m_Camera.Glide(point, seconds, z);
    }
    // The camera follows `target` (a load object, another figure) until RestoreCameraTarget or the
    // end of the play.
    void FollowInstead(Transform& target) { m_Camera.FollowInstead(target); }
    void RestoreCameraTarget() { m_Camera.RestoreTarget(); }
    SceneObject* CameraObject() const { return m_Camera.Object(); }
    // The level opens with the dinosaur in a prop (asleep in a bed, basking under a shade) while a
    // double plays it: the dinosaur stands at `standAt` facing `facing`, hidden as a whole figure and
    // the system's; the camera stops following and frames `frame` within its bounds (its x only with
    // keepHeight: the view stays at the height the scene gives it).
    void OpenLevelInProp(const Transform& standAt, float facing, Vector3 frame, bool keepHeight);

    // ---- load animation objects -----------------------------------------------------------------
    // Creates the load animation object `name` under `parent` and yields it once it has arrived:
    // packaged templates at once, from a bundle on a later frame. Yields null after giving up (no
    // such template, or none within kLoadPatience). One that arrives after that is destroyed at once.
    Task<Ref<SceneObject>> CreateLoad(SceneObject* parent, std::string name);
    // MgrPrefab.Unload(load, 0): gone at the end of the frame and its memory reclaimed; empties `load`.
    void ReleaseLoad(Ref<SceneObject>& load);
    // Takes `load` out of the play's load objects: it stays after FinishPlay (a figure that idles on
    // once the play is over) until the script releases it with ReleaseLoad.
    void KeepLoad(const Ref<SceneObject>& load);

    // ---- the props -------------------------------------------------------------------------------
    // Changes the script undoes when the play ends (RestoreProps) or gives up.
    void HideUntilDone(Renderer& renderer) { m_Restore.Hide(renderer); }
    void HideUntilDone(SceneObject& object) { m_Restore.Hide(object); }
    void SetActiveUntilDone(SceneObject& object, bool active) { m_Restore.SetActive(object, active); }
    void UntilDone(std::function<void()> undo) { m_Restore.Add(std::move(undo)); }
    // Undoes them now, the latest first.
    void RestoreProps() { m_Restore.RestoreAll(); }

    // ---- the end -----------------------------------------------------------------------------------
    // The usual end of a play: props restored, the camera follows the dinosaur again, its body
    // dynamic, control back, every load object of the play released, then OnPlayEnded.
    void FinishPlay();
    // Gives up the play: one warning "<Type> on <path>: <why>", then everything FinishPlay does, with
    // the dinosaur shown where it is, and OnGiveUp.
    void GiveUp(std::string_view why);
    // What else the script resets when it gives up (its own flags, a hint to show again).
    virtual void OnGiveUp() {}
    // What a kind of interaction resets at every end of a play, given up or not (FinishPlay calls it).
    virtual void OnPlayEnded() {}

  private:
    // What a walk goes to: a scene point (which may move or go away) or a fixed world position.
    struct WalkGoal {
        Ref<const Transform> transform;
        std::optional<Vector3> point;
        bool gone() const { return !point && !transform; }
        Vector3 position() const;
        std::string Describe() const;
    };
    Task<bool> Walk(WalkGoal goal, float facing, unsigned rules);
    void ArriveAt(const WalkGoal& goal, float facing, unsigned rules);
    bool Within(Vector3 target, unsigned rules) const;
    bool Passed(Vector3 target, float startSide) const;

    bool m_Ready = false;
    InteractionCamera m_Camera;
    PropRestore m_Restore;
    std::vector<Ref<SceneObject>> m_Loads;  // load objects of the running play
};

}  // namespace dino
