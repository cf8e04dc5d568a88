/*
 * Collapses a bridge of slabs and rebuilds it out of sight. Start records each slab's rest pose,
 * bounds and solid colliders in vectors that share the index of _Gravels, and holds the bodies
 * still. A collapse then runs either from the first slab on or outward from a chosen one; m_Broken
 * keeps a second from starting until the rebuild. Each broken slab gets its own IE_Drop, which
 * cracks and then settles it as rubble. When the bridge leaves the screen RestPos restores it, or
 * FixedUpdate does so later if the dinosaur is in the way.
 */
#include "interactions/group2/GravelBridgeEvent.h"

#include <algorithm>
#include <string>

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/group2/GravelTriggerEvent.h"
#include "interactions/group2/StoneHold.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Sequence.h"

namespace dino {

namespace {

constexpr const char* kCrack = "rock_crack";

// Smallest box around both: x from 0 to 2 joined with x from 5 to 6 gives xMin 0 and width 6, the
// gap included.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every collider of the slab, its pebbles' included: where it stands when whole.
Rect SlabBounds(const SceneObject& slab) {
    std::vector<Collider2D*> colliders;
    slab.GetComponentsInChildren<Collider2D>(colliders);
    const Vector3 at = slab.transform().position();
    // Starts as a point at the slab's own position, so a slab without colliders ends with width 0,
    // which PlayerInTheWay skips.
    Rect box{at.x, at.y, 0, 0};
    for (const Collider2D* c : colliders) box = Union(box, c->bounds());
    return box;
}

}  // namespace

void GravelBridgeEvent::Start() {
    for (const std::string& field : UnsetRequiredFields(*this))
        Log::Error("GravelBridgeEvent on " + gameObject().path() + ": " + field + " is unset");
    if (_Colliders.size() != _Gravels.size())
        Log::Warning("GravelBridgeEvent on " + gameObject().path() + ": " + std::to_string(_Gravels.size()) +
                     " slabs but " + std::to_string(_Colliders.size()) +
                     " tops in _Colliders; a slab without one drops without letting go of the dinosaur");
    m_Player = SceneObject::FindWithTag("Player");
    // Cleared before refilling, so the vectors stay in step with _Gravels if Start runs on lists
    // that already hold values.
    _GravelPos.clear();
    _GravelRots.clear();
    m_GravelTriggerEvents.clear();
    m_RestBounds.clear();
    m_SolidColliders.clear();
    for (size_t j = 0; j < _Gravels.size(); ++j) {
        SceneObject* slab = _Gravels[j].get();
        // An unset slab still gets a placeholder in every vector; skipping it would shift the
        // indices of the slabs after it.
        _GravelPos.push_back(slab ? slab->transform().localPosition() : Vector3{});
        _GravelRots.push_back(slab ? slab->transform().localRotation() : Quaternion{});
        GravelTriggerEvent* trigger = slab ? slab->GetComponent<GravelTriggerEvent>() : nullptr;
        if (trigger) trigger->RecordPebbles();
        m_GravelTriggerEvents.emplace_back(trigger);
        // Measured now, while the slab is whole. The box is in world space but the saved pose is
        // local, so the two agree as long as the bridge's parents stay put.
        m_RestBounds.push_back(slab ? SlabBounds(*slab) : Rect{});
        m_SolidColliders.emplace_back();
        // Keeps just the colliders that are solid at the start. SettleSlab and RestPos flip
        // exactly these, so colliders that were triggers from the outset remain triggers.
        if (RigidBody2D* body = SlabBody(static_cast<int32_t>(j)))
            for (Collider2D* c : body->attachedColliders())
                if (!c->isTrigger()) m_SolidColliders.back().emplace_back(c);
        if (RigidBody2D* body = SlabBody(static_cast<int32_t>(j))) HoldStone(*body);
        // Reported but not fatal: the later steps test for the body and the trigger and skip what
        // is absent.
        if (!slab || !SlabBody(static_cast<int32_t>(j)) || !trigger)
            Log::Error("GravelBridgeEvent on " + gameObject().path() + ": slab " + std::to_string(j) +
                       " needs a RigidBody2D and a GravelTriggerEvent");
    }
    CheckSlabOrder();
    if (_Visible) {
        VisibleEvent& seen = VisibleEvent::Get(*_Visible);
        seen.Event_BecameInvisible.Add(*this, [this] { OnBridgeUnseen(); });
        // If the bridge comes back into view while a rebuild waits, the rebuild is dropped, so the
        // slabs do not jump back on screen; the next time it goes unseen it is tried again.
        seen.Event_BecameVisible.Add(*this, [this] { m_RebuildWaiting = false; });
    }
}

// A slab's trigger names its place for the outward collapse; one that names another place would
// break the bridge from the wrong slab (or from one that does not exist). The order of _Gravels wins.
void GravelBridgeEvent::CheckSlabOrder() {
    for (size_t j = 0; j < m_GravelTriggerEvents.size(); ++j) {
        GravelTriggerEvent* trigger = m_GravelTriggerEvents[j].get();
        if (!trigger || trigger->_Index == static_cast<int32_t>(j)) continue;
        Log::Warning("GravelBridgeEvent on " + gameObject().path() + ": slab " + std::to_string(j) +
                     " says its _Index is " + std::to_string(trigger->_Index) + "; it is " +
                     std::to_string(j));
        trigger->_Index = static_cast<int32_t>(j);
    }
}

bool GravelBridgeEvent::ValidSlab(int32_t j) const {
    // Covers negative, too large and unset slots in one test; the range checks come first so that
    // the vector is not indexed out of bounds.
    return j >= 0 && j < slabCount() && _Gravels[static_cast<size_t>(j)];
}

RigidBody2D* GravelBridgeEvent::SlabBody(int32_t j) const {
    if (!ValidSlab(j)) return nullptr;
    return _Gravels[static_cast<size_t>(j)]->GetComponent<RigidBody2D>();
}

// Switches off the collider found on each slab object itself; RestPos switches that same one on
// again.
void GravelBridgeEvent::DisableTriggers() {
    for (const Ref<SceneObject>& slab : _Gravels)
        if (slab)
            if (auto* c = slab->GetComponent<Collider2D>()) c->setEnabled(false);
}

// The result tells the caller whether this call began the collapse; false means one has already
// begun and the bridge has not been rebuilt since.
bool GravelBridgeEvent::StartDropInTurn() {
    if (m_Broken) return false;
    m_Broken = true;
    StartSequence(IE_DropInTurn());
    return true;
}

bool GravelBridgeEvent::StartSelectiveDrop(int32_t m) {
    if (m_Broken) return false;
    // Tested before m_Broken is set, so a bad index leaves the bridge whole and still breakable.
    if (!ValidSlab(m)) {
        Log::Warning("GravelBridgeEvent on " + gameObject().path() + ": no slab " + std::to_string(m) +
                     " to break the bridge from");
        return false;
    }
    m_Broken = true;
    StartSequence(IE_SelectiveDrop(m));
    return true;
}

Co GravelBridgeEvent::IE_DropInTurn() {
    co_await WaitSeconds(kFirstSag);
    for (int32_t j = 0; j < slabCount(); ++j) {
        if (!ValidSlab(j)) continue;
        // The sag is a visible warning before the body is let go. It shifts the slab from its rest
        // position, which RestPos undoes from _GravelPos.
        _Gravels[static_cast<size_t>(j)]->transform().Translate({0, -kSag, 0});
        co_await WaitSeconds(kSagToDrop);
        if (RigidBody2D* body = SlabBody(j)) LetStoneGo(*body);
        // _Colliders may be shorter than _Gravels, hence the range check; switching off the top is
        // what lets go of the dinosaur.
        if (j < static_cast<int32_t>(_Colliders.size()) && _Colliders[static_cast<size_t>(j)])
            _Colliders[static_cast<size_t>(j)]->setEnabled(false);
        co_await WaitSeconds(kDropToNext);
        // Started as a sequence of its own rather than awaited, so the next slab sags while this
        // one is still falling.
        StartSequence(IE_Drop(j));
    }
}

// From slab m outward, one slab every 0.15 s: m first (twice: both sides start there), then the two
// next to it, and so on, the longer side going on alone once the shorter one has run out.
Co GravelBridgeEvent::IE_SelectiveDrop(int32_t m) {
    co_await WaitSeconds(kFirstBreak);
    const int32_t last = slabCount() - 1;
    // The larger of the slab counts on the two sides, slab m included in both, so the loop reaches
    // the farther end.
    m_Index = std::max(m + 1, slabCount() - m);  // 6, 5, 4, 4, 5, 6 for six slabs
    // For six slabs and m = 1 there are five passes: slabs 1 and 1, then 0 and 2, then 3, 4 and 5
    // alone. That is seven steps of 0.15 s after the first wait.
    for (int32_t i = 0; i < m_Index; ++i) {
        if (m - i >= 0) {
            co_await WaitSeconds(kBreakStep);
            BreakSlab(m - i);
            if (i + m <= last) {
                co_await WaitSeconds(kBreakStep);
                BreakSlab(m + i);
            }
        } else if (i + m <= last) {
            co_await WaitSeconds(kBreakStep);
            BreakSlab(m + i);
        }
    }
}

// Does without the sag of IE_DropInTurn: the body is let go, the top switched off and the pebbles
// dropped at once. Slab m comes through here twice, so it also gets two IE_Drop sequences.
void GravelBridgeEvent::BreakSlab(int32_t j) {
    if (!ValidSlab(j)) return;
    if (RigidBody2D* body = SlabBody(j)) LetStoneGo(*body);
    if (j < static_cast<int32_t>(_Colliders.size()) && _Colliders[static_cast<size_t>(j)])
        _Colliders[static_cast<size_t>(j)]->setEnabled(false);
    if (GravelTriggerEvent* trigger = m_GravelTriggerEvents[static_cast<size_t>(j)].get())
        trigger->ChildsDrop(0);
    StartSequence(IE_Drop(j));
}

Co GravelBridgeEvent::IE_Drop(int32_t h) {
    co_await WaitSeconds(kCrackDelay);
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay(kCrack, 1, 1);
    // Gives the slab time to fall before SettleSlab holds it; held sooner, it would hang in the
    // air.
    co_await WaitSeconds(kRestAfterCrack);
    SettleSlab(h);
}

// Held where it lies, and rubble from now on: a heavy dinosaur in the pit cannot climb a stone's
// flank (its box catches on any step higher than a few hundredths), so it walks in front of them.
void GravelBridgeEvent::SettleSlab(int32_t h) {
    // Also null for an invalid index, so the vector lookups below run with an index that is in
    // range.
    RigidBody2D* body = SlabBody(h);
    if (!body) return;
    HoldStone(*body);
    // A trigger collider no longer blocks anything, which is what lets the dinosaur pass.
    for (const Ref<Collider2D>& c : m_SolidColliders[static_cast<size_t>(h)])
        if (c) c->setIsTrigger(true);
    if (GravelTriggerEvent* trigger = m_GravelTriggerEvents[static_cast<size_t>(h)].get())
        trigger->SettleChilds();
}

void GravelBridgeEvent::OnBridgeUnseen() {
    // Tested even when the bridge is whole; RestPos on an intact bridge merely sets the same poses
    // again.
    if (PlayerInTheWay()) {
        m_RebuildWaiting = true;  // FixedUpdate rebuilds once the dinosaur has left
        return;
    }
    RestPos();
}

void GravelBridgeEvent::FixedUpdate() {
    if (m_RebuildWaiting && !PlayerInTheWay()) RestPos();
}

// A slab put back inside the dinosaur would squeeze it out through the floor or fling it.
bool GravelBridgeEvent::PlayerInTheWay() const {
    const SceneObject* player = m_Player.get();
    // A missing or inactive dinosaur, or one without a body, does not hold up the rebuild.
    if (!player || !player->activeInHierarchy()) return false;
    const auto* body = player->GetComponent<RigidBody2D>();
    if (!body) return false;
    for (const Collider2D* c : body->attachedColliders()) {
        // Triggers and disabled colliders cannot be squeezed by a slab, so they are left out.
        if (c->isTrigger() || !c->enabled()) continue;
        const Rect own = c->bounds();
        // Compares with where the slabs will stand, not with where the rubble now lies.
        for (const Rect& slab : m_RestBounds)
            if (slab.width > 0 && own.Overlaps(slab)) return true;
    }
    return false;
}

void GravelBridgeEvent::RestPos() {
    // Has to come first: an IE_Drop still waiting would otherwise settle a restored slab and turn
    // its colliders into triggers, and a running collapse would go on breaking the new bridge.
    StopAllSequences();
    m_RebuildWaiting = false;
    for (int32_t j = 0; j < slabCount(); ++j) {
        if (!ValidSlab(j)) continue;
        const size_t k = static_cast<size_t>(j);
        SceneObject& slab = *_Gravels[k];
        // Undoes both the sag and the fall; the rotation is restored too, as a falling slab may
        // have turned.
        slab.transform().setLocalPosition(_GravelPos[k]);
        slab.transform().setLocalRotation(_GravelRots[k]);
        if (k < _Colliders.size() && _Colliders[k]) _Colliders[k]->setEnabled(true);
        if (auto* own = slab.GetComponent<Collider2D>()) own->setEnabled(true);
        // Reverses SettleSlab, making the slab solid again; for a slab that had not settled yet
        // this changes nothing.
        for (const Ref<Collider2D>& c : m_SolidColliders[k])
            if (c) c->setIsTrigger(false);
        // Holds the body again, so the slab stays at its rest pose until the next collapse lets it
        // go.
        if (RigidBody2D* body = SlabBody(j)) HoldStone(*body);
        if (GravelTriggerEvent* trigger = m_GravelTriggerEvents[k].get()) trigger->RestChildTranform();
    }
    _Index = 0;
    // Cleared once the slabs are back, which allows the next collapse to start.
    m_Broken = false;
}

DINO_REGISTER(GravelBridgeEvent, Script) {
    t.Field("_Gravels", &GravelBridgeEvent::_Gravels);
    t.Field("_Colliders", &GravelBridgeEvent::_Colliders);
    t.Field("_Visible", &GravelBridgeEvent::_Visible);
    t.Field("_Index", &GravelBridgeEvent::_Index);
    t.Field("m_Index", &GravelBridgeEvent::m_Index);
    // Start clears and refills the two pose lists, so values given to them beforehand are
    // discarded.
    t.Field("_GravelPos", &GravelBridgeEvent::_GravelPos);
    t.Field("_GravelRots", &GravelBridgeEvent::_GravelRots);
    t.Method("RestPos", &GravelBridgeEvent::RestPos);
}

}  // namespace dino
