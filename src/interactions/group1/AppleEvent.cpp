/*
 * Takes an apple from hanging to falling to lying and back, by freezing or freeing its body and
 * switching two colliders. Start freezes it and listens for the plant leaving view; a tap or the
 * player's touch leads to Drop, a Floor contact to Lie, and the plant's disappearance to
 * HangAgain. m_Drog stays true from Drop until HangAgain, also while the apple lies, and gates all
 * three.
 */
#include "interactions/group1/AppleEvent.h"

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

void AppleEvent::Start() {
    m_Body = gameObject().GetComponent<RigidBody2D>();
    m_AppleCo = gameObject().GetComponent<Collider2D>();
    if (!m_Body || !m_AppleCo) {
        Log::Warning("AppleEvent on " + gameObject().path() +
                     ": needs a RigidBody2D and a collider; it stays put");
        return;
    }
    // The body is dynamic and simulated even while hanging; only the constraints hold it, so Drop
    // just has to lift them.
    m_Body->setConstraints(RigidbodyConstraints2D::FreezeAll);
    m_Body->setBodyType(RigidbodyType2D::Dynamic);
    m_Body->setSimulated(true);
    if (_LandCollider) _LandCollider->setEnabled(false);
    m_Grees = gameObject().parent();
    if (!m_Grees) {
        Log::Warning("AppleEvent on " + gameObject().path() +
                     ": hangs on no plant, so a fallen apple stays down");
        return;
    }
    // This also fires while the apple still hangs; HangAgain then returns on its m_Drog test.
    VisibleEvent::Get(*m_Grees).Event_BecameInvisible.Add(*this, [this] { HangAgain(); });
}

void AppleEvent::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Player")) Drop();
}

void AppleEvent::OnCollisionEnter2D(Collision2D& collision) {
    if (m_Drog && collision.gameObject() && collision.gameObject()->CompareTag("Floor")) Lie();
}

void AppleEvent::Lie() {
    // An enabled _LandCollider marks a fall still in progress, so later Floor contacts of a lying
    // apple end here.
    if (!_LandCollider || !_LandCollider->enabled()) return;
    // The freeze has to go with switching the collider off below, or the apple would sink through
    // the ground.
    m_Body->setConstraints(RigidbodyConstraints2D::FreezeAll);
    m_Body->setVelocity({0, 0});
    m_Body->setAngularVelocity(0);
    _LandCollider->setEnabled(false);
}

void AppleEvent::Drop() {
    // The dinosaur's several colliders, or a tap in the same step as a bump, may all reach a falling
    // apple: only the first counts, or the hanging place would be overwritten with a fallen one.
    if (m_Drog || !m_Body || !m_AppleCo) return;
    if (MgrAudio* audio = App::MgrAudio()) audio->RandomPlay({"collide_1", "collide_2"}, false);
    // The pose is saved in the plant's space, so HangAgain restores the right place even if the
    // plant has moved.
    m_AppleInitPos = transform().localPosition();
    m_AppleInitRot = transform().localRotation();
    m_Body->setConstraints(RigidbodyConstraints2D::None);
    m_AppleCo->setEnabled(false);
    if (_LandCollider) _LandCollider->setEnabled(true);
    m_Drog = true;
}

void AppleEvent::HangAgain() {
    if (!m_Drog || !m_Body) return;
    m_Body->setConstraints(RigidbodyConstraints2D::FreezeAll);
    // An apple caught in mid-fall still has speed; clearing it lets the next drop start from rest.
    m_Body->setVelocity({0, 0});
    m_Body->setAngularVelocity(0);
    if (_LandCollider) _LandCollider->setEnabled(false);
    transform().setLocalPosition(m_AppleInitPos);
    transform().setLocalRotation(m_AppleInitRot);
    if (m_AppleCo) m_AppleCo->setEnabled(true);
    m_Drog = false;
}

DINO_REGISTER(AppleEvent, Script) {
    t.Field("_LandCollider", &AppleEvent::_LandCollider);
    t.Field("m_AppleInitPos", &AppleEvent::m_AppleInitPos);
    t.Field("m_Grees", &AppleEvent::m_Grees);
    t.Field("m_AppleCo", &AppleEvent::m_AppleCo);
    t.Field("m_Drog", &AppleEvent::m_Drog);
}

}  // namespace dino
