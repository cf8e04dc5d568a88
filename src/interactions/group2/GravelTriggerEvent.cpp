/*
 * Turns a foot contact on one slab into a collapse of the bridge and looks after that slab's
 * pebbles. RecordPebbles holds the pebbles and stores their local poses; a contact then asks the
 * bridge to collapse, in a way picked by the dinosaur's state, and ChildsDrop lets the pebbles go,
 * one sequence for each. SettleChilds makes pebbles that are still held passable, and
 * RestChildTranform restores pose, hold and solid colliders. Poses are matched to pebbles by
 * index, so _ChildGravels must keep its order once recorded.
 */
#include "interactions/group2/GravelTriggerEvent.h"

#include <string>

#include "interactions/group2/GravelBridgeEvent.h"
#include "interactions/group2/StoneHold.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Sequence.h"
#include "player/Player_Controller.h"

namespace dino {

void GravelTriggerEvent::Start() {
    if (SceneObject* p = SceneObject::FindWithTag("Player"))
        m_PlayerControl = p->GetComponent<Player_Controller>();
    if (!m_PlayerControl)
        Log::Warning("GravelTriggerEvent on " + gameObject().path() +
                     ": no dinosaur (tag \"Player\" with a Player_Controller); the slab stays put");
    if (!_GravelBridgeEvent)
        Log::Error("GravelTriggerEvent on " + gameObject().path() + ": _GravelBridgeEvent is unset");
    RecordPebbles();
}

void GravelTriggerEvent::RecordPebbles() {
    // Recording runs once, whoever calls first: a second pass after a collapse would store fallen
    // poses as the resting ones.
    if (m_Recorded) return;
    m_Recorded = true;
    m_ChildGravelPos.clear();
    m_ChildGravelRot.clear();
    for (size_t i = 0; i < _ChildGravels.size(); ++i) {
        SceneObject* pebble = _ChildGravels[i].get();
        if (!pebble || !pebble->GetComponent<RigidBody2D>())
            Log::Warning("GravelTriggerEvent on " + gameObject().path() + ": pebble " + std::to_string(i) +
                         " has no RigidBody2D; it is left where it is");
        if (pebble)
            if (auto* body = pebble->GetComponent<RigidBody2D>()) HoldStone(*body);
        // A missing pebble still gets an entry, so that an index means the same pebble in all
        // three lists: with pebble 1 gone, pebble 2's pose stays at index 2.
        m_ChildGravelPos.push_back(pebble ? pebble->transform().localPosition() : Vector3{});
        m_ChildGravelRot.push_back(pebble ? pebble->transform().localRotation() : Quaternion{});
    }
}

void GravelTriggerEvent::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("Player_Foot") || !m_PlayerControl || !_GravelBridgeEvent) return;
    GravelBridgeEvent& bridge = *_GravelBridgeEvent;
    const State state = m_PlayerControl->_State;
    if (state == State::Walk) {
        bridge.DisableTriggers();
        if (bridge._Index == 0 && bridge.StartDropInTurn()) ++bridge._Index;
        ChildsDrop(0.5f);
    } else if (state == State::DragEnd) {
        bridge.DisableTriggers();
        // This _Index is the slab's own place, from which the bridge breaks outward, not the
        // bridge's counter tested above. A refused start leaves the pebbles held.
        if (bridge.StartSelectiveDrop(_Index)) ChildsDrop(0);
    }
}

void GravelTriggerEvent::ChildsDrop(float dtime) {
    for (const Ref<SceneObject>& pebble : _ChildGravels)
        if (pebble) StartSequence(IE_ChildDrop(pebble, dtime));
}

Co GravelTriggerEvent::IE_ChildDrop(Ref<SceneObject> pebble, float dtime) {
    if (dtime > 0) co_await WaitSeconds(dtime);
    // The pebble may have been destroyed during the wait, so the handle is tested again.
    if (pebble) DropPebble(*pebble);
}

void GravelTriggerEvent::DropPebble(SceneObject& pebble) {
    if (auto* body = pebble.GetComponent<RigidBody2D>()) LetStoneGo(*body);
}

void GravelTriggerEvent::SettleChilds() {
    for (const Ref<SceneObject>& pebble : _ChildGravels) {
        if (!pebble) continue;
        const auto* body = pebble->GetComponent<RigidBody2D>();
        // Pebbles already let go keep their colliders as they are; only those still held turn into
        // triggers, which no longer block a body.
        if (body && StoneHeld(*body)) SetPebbleSolid(*pebble, false);
    }
}

void GravelTriggerEvent::SetPebbleSolid(SceneObject& pebble, bool solid) {
    for (Collider2D* c : pebble.GetComponents<Collider2D>()) c->setIsTrigger(!solid);
}

void GravelTriggerEvent::RestChildTranform() {
    StopAllSequences();
    for (size_t i = 0; i < _ChildGravels.size() && i < m_ChildGravelPos.size(); ++i) {
        SceneObject* pebble = _ChildGravels[i].get();
        if (!pebble) continue;
        pebble->transform().setLocalPosition(m_ChildGravelPos[i]);
        pebble->transform().setLocalRotation(m_ChildGravelRot[i]);
        if (auto* body = pebble->GetComponent<RigidBody2D>()) HoldStone(*body);
        SetPebbleSolid(*pebble, true);
    }
}

DINO_REGISTER(GravelTriggerEvent, Script) {
    t.Field("_ChildGravels", &GravelTriggerEvent::_ChildGravels);
    t.Field("_GravelBridgeEvent", &GravelTriggerEvent::_GravelBridgeEvent);
    t.Field("_Index", &GravelTriggerEvent::_Index);
    t.Field("m_ChildGravelPos", &GravelTriggerEvent::m_ChildGravelPos);
    t.Field("m_ChildGravelRot", &GravelTriggerEvent::m_ChildGravelRot);
    t.Method("ChildsDrop", &GravelTriggerEvent::ChildsDrop);
    t.Method("RestChildTranform", &GravelTriggerEvent::RestChildTranform);
}

}  // namespace dino
