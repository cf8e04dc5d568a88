/*
 * Gives interactions their shared steps: find the dinosaur and camera, take control, walk to a
 * point, make load objects, and put everything back at the end. InitInteraction comes first,
 * because most helpers dereference m_Player and m_PlayerControl unchecked. A play then runs as a
 * coroutine that awaits walks and loads and closes with FinishPlay. A failed walk or load calls
 * GiveUp itself, which ends the play, so the awaiting sequence has only to return.
 */
#include "interactions/pattern/InteractionEvent.h"

#include <cmath>
#include <memory>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "interactions/pattern/LoadHandOff.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Required.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// A walk counts as progress when it comes this much nearer than its best so far (world units).
constexpr float kProgressStep = 0.02f;
}  // namespace

bool InteractionEvent::InitInteraction() {
    m_Player = SceneObject::FindWithTag("Player");
    m_PlayerControl = m_Player ? m_Player->GetComponent<Player_Controller>() : nullptr;
    m_Camera.Bind(CameraFollow::Main());
    m_CameraFollow = m_Camera.follow();
    m_Ready = static_cast<bool>(m_PlayerControl);
    if (!m_Ready)
        Log::Error(gameObject().path() +
                   ": no dinosaur (tag \"Player\" with a Player_Controller) in the scene");
    // The loop goes on after the first unset field, so that one run reports them all.
    for (const std::string& field : UnsetRequiredFields(*this)) {
        Log::Error(gameObject().path() + ": scene field " + field +
                   " is not set; the interaction stays idle");
        m_Ready = false;
    }
    return m_Ready;
}

bool InteractionEvent::Ready() const {
    // m_Ready is the verdict of the set-up; the two references are asked again because the
    // dinosaur may have been destroyed since.
    return m_Ready && m_Player && m_PlayerControl;
}

bool InteractionEvent::PlayerSeen() const {
    return Ready() && m_Player->activeInHierarchy() && m_PlayerControl->figureShown();
}

void InteractionEvent::UsePlayer(SceneObject& player) {
    // An object without a Player_Controller is ignored, so the two references always change
    // together. m_Ready is left alone: this does not rescue a failed set-up.
    if (auto* control = player.GetComponent<Player_Controller>()) {
        m_Player = &player;
        m_PlayerControl = control;
    }
}

// ---- the dinosaur ------------------------------------------------------------------------------

void InteractionEvent::HandToSystem() {
    m_PlayerControl->_ControlMode = ControlMode::SystemControl;
}

void InteractionEvent::GiveControlBack() {
    m_PlayerControl->GiveControlBack();
}

void InteractionEvent::StopPlayer() {
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->Play("Idle");
    // The direction flags are cleared as well as the state, so no walking input remains set.
    m_PlayerControl->_Left = false;
    m_PlayerControl->_Right = false;
}

float InteractionEvent::DistanceToPlayer(const Transform& point) const {
    return Vector3::Distance(m_Player->transform().position(), point.position());
}

void InteractionEvent::Arrive(const Transform& point, float facing, unsigned rules) {
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->Play("Idle");
    Transform& t = m_Player->transform();
    t.setPosition(point.position());
    // Position is copied in world space but rotation as the local one, so the point and the
    // dinosaur should have parents turned alike.
    if (!(rules & kKeepRotation)) t.setLocalRotation(point.localRotation());
    if (facing != kKeepFacing) t.setLocalScale({facing, 1, 1});
}

void InteractionEvent::MovePlayerTo(const Transform& point) {
    Transform& t = m_Player->transform();
    t.setPosition(point.position());
    t.setLocalRotation(point.localRotation());
}

void InteractionEvent::PlacePlayer(const Transform& point, float facing) {
    MovePlayerTo(point);
    if (facing != kKeepFacing) m_Player->transform().setLocalScale({facing, 1, 1});
}

void InteractionEvent::ShowPlayerAt(const Transform& point, float facing) {
    // Placed while still inactive, so it does not appear at its old spot first.
    PlacePlayer(point, facing);
    m_Player->SetActive(true);
}

void InteractionEvent::HidePlayer() {
    m_Player->SetActive(false);
}

void InteractionEvent::ShowPlayerFigure(bool show) {
    m_PlayerControl->ShowFigure(show);
}

void InteractionEvent::SetPlayerKinematic(bool kinematic) {
    if (auto* body = m_Player->GetComponent<RigidBody2D>())
        body->setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void InteractionEvent::OpenLevelInProp(const Transform& standAt, float facing, Vector3 frame,
                                       bool keepHeight) {
    PlacePlayer(standAt, facing);
    ShowPlayerFigure(false);  // the whole figure, not only the body: the double lies right beside it
    HandToSystem();
    SetCameraFollow(false);
    if (SceneObject* camera = CameraObject()) {
        const Vector3 at = camera->transform().position();
        const Vector2 framed = LimitCamera(frame);
        // The z stays the camera's own; with keepHeight so does the y, which then skips the clamp.
        camera->transform().setPosition({framed.x, keepHeight ? at.y : framed.y, at.z});
    }
}

TweenPosition* InteractionEvent::GlideCamera(const Transform& point, float seconds) {
    return m_Camera.Glide(point.position(), seconds);
}

// ---- walking -----------------------------------------------------------------------------------

Vector3 InteractionEvent::WalkGoal::position() const {
    // A goal is either a fixed point or a transform; the transform is read anew on each call, so a
    // moving target is followed.
    return point ? *point : transform->position();
}

std::string InteractionEvent::WalkGoal::Describe() const {
    if (point) return "(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")";
    return transform ? "\"" + transform->gameObject().path() + "\"" : "a point that is gone";
}

Task<bool> InteractionEvent::WalkTo(const Transform& target, float facing, unsigned rules) {
    return Walk({.transform = &target}, facing, rules);
}

Task<bool> InteractionEvent::WalkTo(Vector3 point, float facing, unsigned rules) {
    // A bare point has no rotation to copy, hence kKeepRotation.
    return Walk({.point = point}, facing, rules | kKeepRotation);
}

void InteractionEvent::ArriveAt(const WalkGoal& goal, float facing, unsigned rules) {
    if (goal.transform) {
        Arrive(*goal.transform, facing, rules);
        return;
    }
    StopPlayer();
    m_Player->transform().setPosition(goal.position());
    if (facing != kKeepFacing) m_Player->transform().setLocalScale({facing, 1, 1});
}

// Walks by setting the controller's state and direction, then watching the distance after each
// physics step. It yields true once the dinosaur stands on the goal, and false after calling
// GiveUp, when the goal is gone, progress stops or the goal has been passed. Control stays with
// the system after an arrival.
Task<bool> InteractionEvent::Walk(WalkGoal goal, float facing, unsigned rules) {
    HandToSystem();
    // Already there: no step is taken, but the dinosaur is still snapped and turned as after a
    // walk.
    if (Within(goal.position(), rules)) {
        ArriveAt(goal, facing, rules);
        co_return true;
    }
    // The direction is chosen once, from the start; a goal straight above or below counts as being
    // to the right.
    const float side = goal.position().x - m_Player->transform().position().x;
    m_PlayerControl->_Left = side < 0;
    m_PlayerControl->_Right = side >= 0;
    m_Open = true;
    float best = Vector3::Distance(m_Player->transform().position(), goal.position());
    float stuck = 0;
    for (;;) {
        // The controller walks the dinosaur in its own physics step; the state is asked for again
        // every step, since a drop or a limit may have changed it.
        m_PlayerControl->_State = State::Walk;
        co_await NextPhysicsStep();
        // Comes first after the wait, since the checks below dereference all three.
        if (goal.gone() || !m_Player || !m_PlayerControl) break;
        const Vector3 at = goal.position();
        if (Within(at, rules)) {
            m_Open = false;
            ArriveAt(goal, facing, rules);
            co_return true;
        }
        const float d = Vector3::Distance(m_Player->transform().position(), at);
        // From a best of 5.00, reaching 4.99 does not count but 4.97 does. `best` moves only when
        // a gain counts, so slow steps add up instead of each being taken for standing still.
        if (d < best - kProgressStep) {
            best = d;
            stuck = 0;
        } else {
            stuck += Time::fixedDeltaTime();
        }
        if (stuck >= kStuckSeconds || Passed(at, side)) break;
    }
    m_Open = false;
    // The gone case is worded separately, as there is no target left to describe.
    GiveUp(goal.gone() ? std::string("the walk's target is gone")
                       : "the walk to " + goal.Describe() +
                             " got nowhere (blocked, or the point is off the dinosaur's path)");
    co_return false;
}

bool InteractionEvent::Within(Vector3 target, unsigned rules) const {
    const float d = Vector3::Distance(m_Player->transform().position(), target);
    return (rules & kInclusive) ? d <= m_MinDis : d < m_MinDis;
}

// Walked by it in x without coming within reach: the point is above or below its path.
bool InteractionEvent::Passed(Vector3 target, float startSide) const {
    // Were m_MinDis 0.1, a dinosaur walking right to x = 5 would have passed it beyond x = 5.1.
    // The margin keeps it from failing while it could still be within reach.
    const float side = target.x - m_Player->transform().position().x;
    return (startSide >= 0 && side < -m_MinDis) || (startSide < 0 && side > m_MinDis);
}

Reached InteractionEvent::NearerOf(const Transform& first, const Transform& second, unsigned rules) const {
    const float a = DistanceToPlayer(first), b = DistanceToPlayer(second);
    // At equal distances the second point wins unless kTieGoesFirst is set.
    if (a < b || (a == b && (rules & kTieGoesFirst))) return Reached::First;
    return Reached::Second;
}

Task<Reached> InteractionEvent::WalkToNearer(const Transform& first, float firstFacing,
                                             const Transform& second, float secondFacing, unsigned rules) {
    const Reached pick = NearerOf(first, second, rules);
    const bool firstOne = pick == Reached::First;
    // The choice is made before setting out and is not changed on the way.
    const bool ok = co_await WalkTo(firstOne ? first : second, firstOne ? firstFacing : secondFacing, rules);
    co_return ok ? pick : Reached::None;
}

// ---- load animation objects ---------------------------------------------------------------------

namespace {
// Lives in the waiting sequence's frame: however that frame ends, a late object is not kept.
struct AbandonOnExit {
    std::shared_ptr<LoadHandOff> handOff;
    ~AbandonOnExit() { handOff->Abandon(); }
};
}  // namespace

// Asks for the object through a callback and yields it, or null after GiveUp. The object is
// entered in m_Loads, so the end of the play unloads it unless ReleaseLoad or KeepLoad took it out
// before.
Task<Ref<SceneObject>> InteractionEvent::CreateLoad(SceneObject* parent, std::string name) {
    // Shared between the callback and this frame, because a bundle may deliver after the sequence
    // has been stopped; the callback's copy keeps the hand-off alive until then.
    auto handOff = std::make_shared<LoadHandOff>();
    AbandonOnExit guard{handOff};
    App::MgrPrefab()->Create(
        parent, name, [handOff](SceneObject* go) { handOff->Arrive(go); }, PrefabFrom::Auto);
    // Packaged templates are made inside Create: if it did not arrive, it never will.
    const bool fromBundle = App::MgrConfig() && App::MgrConfig()->_AssetType == AssetType::Bundle;
    if (!handOff->arrived() && fromBundle) {
        // A deadline, so that a bundle that never delivers cannot hold the dinosaur for good.
        const float giveUp = Time::time() + kLoadPatience;
        WaitUntil came([handOff, giveUp] { return handOff->arrived() || Time::time() >= giveUp; });
        co_await came;
    }
    Ref<SceneObject> load = handOff->Take();
    if (!load) {
        GiveUp("the load animation object \"" + name + "\" could not be made");
        co_return nullptr;
    }
    m_Loads.push_back(load);
    co_return load;
}

void InteractionEvent::ReleaseLoad(Ref<SceneObject>& load) {
    if (load) App::MgrPrefab()->Unload(load.get(), 0);
    // Must run before `load` is cleared, since it is compared with the entries; references that
    // have died are swept out on the way.
    std::erase_if(m_Loads, [&](const Ref<SceneObject>& l) { return !l || l == load; });
    load = nullptr;
}

void InteractionEvent::KeepLoad(const Ref<SceneObject>& load) {
    // Only the entry goes, not the object: FinishPlay no longer finds it, so it outlives the play.
    std::erase_if(m_Loads, [&](const Ref<SceneObject>& l) { return !l || l == load; });
}

// ---- the end -------------------------------------------------------------------------------------

void InteractionEvent::FinishPlay() {
    // Puts the scene back in a fixed order. The camera gets its own target before following
    // resumes, or it would set off after the borrowed one; the body is dynamic again before the
    // child has control. The player checks let this run even when the dinosaur is gone.
    RestoreProps();
    m_Camera.RestoreTarget();
    m_Camera.SetFollow(true);
    if (m_Player) SetPlayerKinematic(false);
    if (m_PlayerControl) GiveControlBack();
    for (Ref<SceneObject>& load : m_Loads)
        if (load) App::MgrPrefab()->Unload(load.get(), 0);
    m_Loads.clear();
    // Last, so a script's override finds control returned and the loads already released.
    OnPlayEnded();
}

// The failure exit: makes the dinosaur visible again, whichever way the play had hidden it, and
// then ends the play as usual.
void InteractionEvent::GiveUp(std::string_view why) {
    Log::Warning(type()->name() + " on " + gameObject().path() + ": " + std::string(why) +
                 "; the dinosaur is given back to the child");
    m_Open = false;
    if (m_Player) {
        m_Player->SetActive(true);
        if (m_PlayerControl) m_PlayerControl->ShowFigure(true);
    }
    FinishPlay();
    // Follows FinishPlay because a hint that shows again may have a rule asking whether the child
    // has control.
    OnGiveUp();
}

// The kit's run-time state under its usual names, which every interaction inherits (tests and
// tools read it by name); the scene fields are each interaction's own.
DINO_REGISTER(InteractionEvent, Script) {
    t.Field("m_Player", &InteractionEvent::m_Player);
    t.Field("m_PlayerControl", &InteractionEvent::m_PlayerControl);
    t.Field("m_CameraFollow", &InteractionEvent::m_CameraFollow);
    t.Field("m_MinDis", &InteractionEvent::m_MinDis);
    t.Field("m_Open", &InteractionEvent::m_Open);
}

}  // namespace dino
