/*
 * Turns foot contact into spaced upward pushes: entry primes the timer and the weak-push flag, and
 * each later stay step either adds to the timer or pushes and resets both.
 */
#include "player/RestPlayerPos.h"

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "player/PlayerDragObject.h"

namespace dino {

namespace {

// Null for a collider that is not a foot, and also for a foot without a parent, so callers need
// one test.
SceneObject* FootOwner(Collider2D& other) {
    return other.CompareTag("Player_Foot") ? other.gameObject().parent() : nullptr;
}

bool Held(const SceneObject& player) {
    const PlayerDragObject* h = player.GetComponent<PlayerDragObject>();
    return h && h->_IsMove;
}

}  // namespace

void RestPlayerPos::OnTriggerEnter2D(Collider2D& other) {
    SceneObject* player = FootOwner(other);
    if (!player) return;
    m_Temptime = 2;  // the first push comes in the first step inside
    m_Player = player;
    if (Held(*player)) m_IsChangeForce = true;
}

void RestPlayerPos::OnTriggerStay2D(Collider2D& other) {
    SceneObject* player = FootOwner(other);
    if (!player) return;
    m_Player = player;
    // Being held freezes the timer without resetting it, so the 2 set on entry survives until
    // release and the push follows at once.
    if (Held(*player)) return;
    if (m_Temptime <= 1) {
        m_Temptime += Time::fixedDeltaTime();
        return;
    }
    player->transform().setLocalRotation({});
    if (RigidBody2D* rb = player->GetComponent<RigidBody2D>()) {
        rb->setFreezeRotation(true);
        // With m_Force at 1.2 the weak push is 24000 and the strong one 120000.
        rb->AddForce({0, m_Force * (m_IsChangeForce ? kWeakPush : kStrongPush)});
    }
    m_IsChangeForce = false;
    m_Temptime = 0;
}

DINO_REGISTER(RestPlayerPos, Script) {
    t.Field("m_Player", &RestPlayerPos::m_Player);
    t.Field("m_Force", &RestPlayerPos::m_Force);
    t.Field("m_Temptime", &RestPlayerPos::m_Temptime);
    t.Field("m_Index", &RestPlayerPos::m_Index);
    t.Field("m_IsChangeForce", &RestPlayerPos::m_IsChangeForce);
}

}  // namespace dino
