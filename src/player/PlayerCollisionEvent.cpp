#include "player/PlayerCollisionEvent.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/UICamera.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"
#include "water/Water.h"

namespace dino {

namespace {

void PlayOnce(const char* clip) {
    if (MgrAudio* a = App::MgrAudio()) a->Play(clip, false, 1, 1);
}

const char* const kBounceCries[] = {"release_1", "release_2", "release_3", "release_4"};

}  // namespace

void PlayerCollisionEvent::Start() {
    if (!_Player) {
        if (auto* pc = gameObject().GetComponentInParent<Player_Controller>()) _Player = &pc->gameObject();
    }
    if (SceneObject* p = _Player.get()) {
        m_PlayerController = p->GetComponent<Player_Controller>();
        m_UIDragObject = p->GetComponent<PlayerDragObject>();
    }
    if (!m_PlayerController)
        Log::Error("PlayerCollisionEvent on " + gameObject().path() + ": no dinosaur in _Player");
}

bool PlayerCollisionEvent::Ready() {
    return m_PlayerController && m_PlayerController->Rigidbody();
}

bool PlayerCollisionEvent::IsMove() const {
    const PlayerDragObject* h = m_UIDragObject.get();
    return h && h->_IsMove;
}

bool PlayerCollisionEvent::FingerOnPropOrPlayer() const {
    const SceneObject* o = UICamera::hoveredObject();
    return o && (o->CompareTag("Prop") || o->CompareTag("Player"));
}

Water* PlayerCollisionEvent::WaterOf(Collider2D& other) {
    return other.gameObject().GetComponentInParent<Water>();
}

void PlayerCollisionEvent::PushDown() {
    RigidBody2D& rb = *m_PlayerController->Rigidbody();
    rb.AddForce({0, kPushDown * rb.mass()});
}

// ---- contact begins ---------------------------------------------------------------------------

void PlayerCollisionEvent::OnTriggerEnter2D(Collider2D& other) {
    if (!Ready()) return;
    if (other.CompareTag("Floor") && !IsMove()) FloorEnter();
    if (other.CompareTag("False_Floor") && m_PlayerController->_State == State::DragEnd) FalseFloorEnter();
    if (other.CompareTag("Water") && !IsMove()) WaterEnter(other);
}

void PlayerCollisionEvent::FloorEnter() {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    pc._CanControl = true;
    m_IsBounce = true;
    // The body lands solid either way: with its colliders left as triggers after the drag, a soft
    // landing would sink through the floor and the dinosaur would fall out of the level.
    pc.SetCollidersTrigger(false);
    if (rb.velocity().y >= kFloorFallSpeed) return;  // a soft landing keeps DragEnd
    rb.setGravityScale(Player_Controller::kLandGravity);
    pc.ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    pc.Play("FallDown");
    PlayOnce("dino_down");
    pc._State = State::Stop;
    pc._IdleState = IdleState::LandIdle;
    pc._WalkState = WalkState::LandWalk;
    rb.setFreezeRotation(false);
}

// The top of `floor` at x: scanned down from its bounds' top in steps of kTopStep until a point
// is inside it, then narrowed by halving to a hundredth of that. False when x misses the floor.
bool PlayerCollisionEvent::FloorTopAt(const Collider2D& floor, float x, float& top) {
    const Rect b = floor.bounds();
    float outside = b.yMax() + kTopStep;
    for (float y = b.yMax(); y >= b.yMin(); y -= kTopStep) {
        if (!floor.OverlapPoint({x, y})) {
            outside = y;
            continue;
        }
        float inside = y;
        for (int i = 0; i < 7; ++i) {
            const float mid = (inside + outside) / 2;
            (floor.OverlapPoint({x, mid}) ? inside : outside) = mid;
        }
        top = inside;
        return true;
    }
    return false;
}

void PlayerCollisionEvent::SettleInFloor(Collider2D& floor) {
    Player_Controller& pc = *m_PlayerController;
    SceneObject& player = pc.gameObject();
    // Sunk deeper than the physics can push it back up (it would push the body out underneath):
    // stand it on the floor's surface where it was let go.
    float top = 0;
    const Collider2D* body = player.GetComponent<Collider2D>();
    if (body && FloorTopAt(floor, player.transform().position().x, top)) {
        const float soles = body->bounds().yMin();
        if (soles < top - kDeepInFloor) {
            Vector3 p = player.transform().position();
            p.y += top - soles;
            player.transform().setPosition(p);
        }
    }
    pc.SetCollidersTrigger(false);  // solid again: the physics pushes it up out of the floor
    pc.Rigidbody()->setVelocity({0, 0});
    pc.Rigidbody()->setGravityScale(Player_Controller::kLandGravity);
    pc.ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    pc._State = State::Stop;  // put down, not fallen: no hard landing
    pc._IdleState = IdleState::LandIdle;
    pc._WalkState = WalkState::LandWalk;
    pc.Play("Idle");
}

// A soft landing leaves the dinosaur dropped (DragEnd) on the floor, where taps do not walk it:
// once it has lain still a moment it stands, as after a hard landing, without the fall.
void PlayerCollisionEvent::StandUpWhenRested() {
    Player_Controller& pc = *m_PlayerController;
    const bool still = pc.Rigidbody()->velocity().Magnitude() < 0.05f;
    if (pc._State != State::DragEnd || IsMove() || pc.CollidersTrigger() || !still) {
        m_RestingDropped = 0;
        return;
    }
    m_RestingDropped += Time::fixedDeltaTime();
    if (m_RestingDropped < kStandUpAfter) return;
    m_RestingDropped = 0;
    pc.ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    pc._IdleState = IdleState::LandIdle;
    pc._WalkState = WalkState::LandWalk;
    pc._State = State::Stop;
    pc.Play("Idle");
}

void PlayerCollisionEvent::FalseFloorEnter() {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    m_IsBounce = true;
    if (rb.velocity().y >= kFloorFallSpeed) return;
    pc._CanControl = true;
    pc.SetCollidersTrigger(false);
    rb.setGravityScale(Player_Controller::kWaterGravity);
    rb.setBodyType(RigidbodyType2D::Dynamic);
    rb.setFreezeRotation(false);
    pc.Play("FallDown");
    PlayOnce("dino_down");
    pc._State = State::Stop;
    pc._IdleState = IdleState::LandIdle;
    pc._WalkState = WalkState::LandWalk;
    pc.ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
}

void PlayerCollisionEvent::WaterEnter(Collider2D& other) {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    m_IsBounce = true;
    if (Water* w = WaterOf(other)) {
        w->_UsePhysics = true;
        w->_Type = Water::Type::Interaction;
    }
    if (rb.velocity().y >= kWaterFallSpeed) return;  // slid in slowly: only the surface wakes
    FloatInWater();
    PlayOnce("into_water");
}

// Afloat under the child's control. The colliders turn solid as well: our pools are a few units
// deep, and a dropped dinosaur that stayed a trigger would fall through the bed and out of the level
// before the water's drag and lift could stop it.
void PlayerCollisionEvent::FloatInWater() {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    pc.SetCollidersTrigger(false);
    pc._CanControl = true;
    rb.setGravityScale(Player_Controller::kWaterGravity);
    pc.ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    pc._IdleState = IdleState::SwimIdle;
    pc._WalkState = WalkState::SwimWalk;
    pc._State = State::Stop;
    rb.setFreezeRotation(false);
}

// ---- contact continues ------------------------------------------------------------------------

void PlayerCollisionEvent::OnTriggerStay2D(Collider2D& other) {
    if (!Ready()) return;
    const Player_Controller& pc = *m_PlayerController;
    if (!pc._Disable) {
        const bool child = pc._ControlMode == ControlMode::PlayerControl;
        if (child && other.CompareTag("Floor") && !FloorStay(other)) return;
        if (child && other.CompareTag("Water") && !WaterStay(other)) return;
    }
    if (other.CompareTag("Up") && pc._State == State::DragEnd) SpringStay();
}

// False: a finger rests on a prop or on the dinosaur, and the rest of this contact step is skipped.
bool PlayerCollisionEvent::FloorStay(Collider2D& floor) {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    pc._CanControl = true;
    if (pc._State == State::Drag) {
        pc.ChangePlayerSprierLayer(Player_Controller::kHeldLayer);
        return true;
    }
    // Let go while already inside the floor: the contact began during the drag, so it never
    // "entered" and the colliders are still triggers. Land now, from inside, or it sinks through.
    if (pc._State == State::DragEnd && !IsMove() && pc.CollidersTrigger()) SettleInFloor(floor);
    StandUpWhenRested();
    rb.setFreezeRotation(false);
    rb.setGravityScale(Player_Controller::kLandGravity);
    pc._PlayerMoveSpeed = 4;
    if (UICamera::touchCount() == 1) {
        if (FingerOnPropOrPlayer()) return false;
        if (pc._State == State::Walk) {
            pc._WalkState = WalkState::LandWalk;
            PushDown();
        }
    } else {
        pc._IdleState = IdleState::LandIdle;
        PushDown();
    }
    return true;
}

bool PlayerCollisionEvent::WaterStay(Collider2D& other) {
    Player_Controller& pc = *m_PlayerController;
    RigidBody2D& rb = *pc.Rigidbody();
    pc._CanControl = true;
    if (pc._State == State::Drag) {
        // Carried over the water: no splashes and no buoyancy until it is let go into it.
        if (Water* w = WaterOf(other)) {
            w->_UsePhysics = false;
            w->_Type = Water::Type::Animation;
        }
        return true;
    }
    // Let go at the surface or slid in slowly: no splash, but it floats all the same (left as a
    // dropped trigger it would sink through the bed).
    if (pc._State == State::DragEnd && !IsMove()) FloatInWater();
    rb.setFreezeRotation(false);
    rb.setGravityScale(Player_Controller::kWaterGravity);
    if (UICamera::touchCount() == 1) {
        if (FingerOnPropOrPlayer()) return false;
        if (pc._State == State::Walk) {
            pc.SetCollidersTrigger(false);
            pc._WalkState = WalkState::SwimWalk;
            pc._PlayerMoveSpeed = 2;
        }
    } else {
        pc._IdleState = IdleState::SwimIdle;
    }
    return true;
}

void PlayerCollisionEvent::SpringStay() {
    Player_Controller& pc = *m_PlayerController;
    pc.ChangePlayerSprierLayer(Player_Controller::kHeldLayer);
    pc.Rigidbody()->setVelocity({0, _UpSpeed});
    if (!m_IsBounce) return;
    if (MgrAudio* a = App::MgrAudio()) a->Play(kBounceCries[Random::Range(0, 4)], false, 1, 1);
    m_IsBounce = false;
}

// ---- contact ends -----------------------------------------------------------------------------

void PlayerCollisionEvent::OnTriggerExit2D(Collider2D& other) {
    if (!Ready()) return;
    Player_Controller& pc = *m_PlayerController;
    if (other.CompareTag("Water") && pc._State != State::DragEnd) {
        pc._PlayerMoveSpeed = 4;
        pc._isDive = false;
        if (Water* w = WaterOf(other)) {
            w->_UsePhysics = true;
            w->_Type = Water::Type::Interaction;
        }
        if (pc._State != State::Drag) PlayOnce("water-splash_out");
    }
    if (other.CompareTag("Floor") && pc._State != State::Drag)
        pc.Rigidbody()->setGravityScale(Player_Controller::kLandGravity);
}

DINO_REGISTER(PlayerCollisionEvent, Script) {
    t.Field("_Player", &PlayerCollisionEvent::_Player);
    t.Field("_UpSpeed", &PlayerCollisionEvent::_UpSpeed);
    t.Field("m_UIDragObject", &PlayerCollisionEvent::m_UIDragObject);
    t.Field("m_PlayerController", &PlayerCollisionEvent::m_PlayerController);
    t.Field("m_IsBounce", &PlayerCollisionEvent::m_IsBounce);
}

}  // namespace dino
