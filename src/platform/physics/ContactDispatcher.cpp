#include "platform/physics/ContactDispatcher.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace dino {

namespace {

using Phase = ContactEvent::Phase;
using Kind = ContactEvent::Kind;

const char* HookName(Kind kind, Phase phase) {
    static const char* const names[2][3] = {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
                                            {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
    return names[static_cast<int>(kind)][static_cast<int>(phase)];
}

// Calls `fn` on each live script of `obj`, guarded like every other script hook. The list is copied
// first (on the stack for the usual handful): a handler may add or destroy components.
template <class Fn>
void ToScripts(SceneObject& obj, ScriptListeners& cache, const char* hook, Fn&& fn) {
    if (!obj.activeInHierarchy()) return;
    const std::vector<Ref<Script>>& listed = cache.Of(obj);
    if (listed.empty()) return;
    constexpr size_t kInline = 8;
    Ref<Script> inlineCopy[kInline];
    std::vector<Ref<Script>> heapCopy;
    const size_t n = listed.size();
    Ref<Script>* scripts = inlineCopy;
    if (n > kInline) {
        heapCopy = listed;
        scripts = heapCopy.data();
    } else {
        std::copy(listed.begin(), listed.end(), inlineCopy);
    }
    for (size_t i = 0; i < n; ++i) {
        Script* s = scripts[i].get();
        if (!s || !s->isActiveAndEnabled() || !obj.activeInHierarchy()) continue;
        World::current->CallHook(*s, hook, [&] { fn(*s); });
    }
}

void TriggerHook(Script& s, Phase phase, Collider2D& other) {
    switch (phase) {
        case Phase::Enter:
            s.OnTriggerEnter2D(other);
            break;
        case Phase::Stay:
            s.OnTriggerStay2D(other);
            break;
        case Phase::Exit:
            s.OnTriggerExit2D(other);
            break;
    }
}

void CollisionHook(Script& s, Phase phase, Collision2D& c) {
    switch (phase) {
        case Phase::Enter:
            s.OnCollisionEnter2D(c);
            break;
        case Phase::Stay:
            s.OnCollisionStay2D(c);
            break;
        case Phase::Exit:
            s.OnCollisionExit2D(c);
            break;
    }
}

}  // namespace

// Events whose first side is being told right now, innermost last.
struct ContactDispatcher::InFlight {
    const ContactEvent* event;
    const std::vector<ContactPoint2D>* points;
    bool secondSent;
};
std::vector<ContactDispatcher::InFlight*> ContactDispatcher::inFlight_;
int ContactDispatcher::depth_ = 0;
uint64_t ContactDispatcher::removals_ = 0;

// One side of a pair: `self` hears about `other`. Stored normals point from a to b; the receiver's
// record wants them from the incoming collider into its own, and the incoming velocity relative to it.
void ContactDispatcher::SendSide(Collider2D& self, Collider2D& other, bool selfIsA, const ContactEvent& e,
                                 const std::vector<ContactPoint2D>& points) {
    SceneObject& ownObject = self.gameObject();
    RigidBody2D* body = self.attachedRigidbody();
    SceneObject* bodyObj = body && &body->gameObject() != &ownObject ? &body->gameObject() : nullptr;
    // Most colliders in a busy scene (pebbles, walls) have nobody listening: leave before any setup.
    const bool ownHears = ownObject.activeInHierarchy() && !self.ownListeners_.Of(ownObject).empty();
    const bool bodyHears =
        bodyObj && bodyObj->activeInHierarchy() && !self.bodyListeners_.Of(*bodyObj).empty();
    if (!ownHears && !bodyHears) return;
    // Handles for after a handler has removed something; until then the pointers are good.
    const uint64_t mark = removals_;
    Ref<Collider2D> selfRef(&self), otherRef(&other);
    Ref<SceneObject> bodyRef(bodyObj);
    const char* hook = HookName(e.kind, e.phase);
    std::optional<Collision2D> record;
    auto deliver = [&](Script& s) {
        Collider2D* o = removals_ == mark ? &other : otherRef.get();
        if (!o) return;
        if (e.kind == Kind::Trigger) return TriggerHook(s, e.phase, *o);
        if (!record) {
            const float sign = selfIsA ? -1.f : 1.f;
            std::vector<ContactPoint2D> contacts(points.begin() + e.firstPoint,
                                                 points.begin() + e.firstPoint + e.pointCount);
            for (auto& p : contacts) p.normal = p.normal * sign;
            record.emplace(*o, self, std::move(contacts), e.relativeVelocity * -sign);
        }
        CollisionHook(s, e.phase, *record);
    };
    if (ownHears) ToScripts(ownObject, self.ownListeners_, hook, deliver);
    if (!bodyHears || (removals_ != mark && (!selfRef || !bodyRef))) return;
    ToScripts(*bodyObj, self.bodyListeners_, hook, deliver);
}

// Colliders die only after leaving the world (NoteRemoval), and objects with them: while none has
// left, every pointer of the events is good and needs no handle check.
void ContactDispatcher::Dispatch(const std::vector<ContactEvent>& events,
                                 const std::vector<ContactPoint2D>& points, const ContactTracker* tracker) {
    const uint64_t mark = removals_;
    // Until a handler ends a pair, every event of the list is still due: no need to look each one up.
    const uint64_t version = tracker ? tracker->version() : 0;
    auto pair = [&](const ContactEvent& e, Collider2D*& a, Collider2D*& b) {
        a = removals_ == mark ? e.a.unsafeRaw() : e.a.get();
        b = removals_ == mark ? e.b.unsafeRaw() : e.b.get();
        if (!a || !b) return false;
        if (e.phase == Phase::Exit || !tracker || tracker->version() == version) return true;
        return tracker->IsCurrent(e.kind, e.key);
    };
    ++depth_;
    for (const ContactEvent& e : events) {
        Collider2D *a, *b;
        if (!pair(e, a, b)) continue;
        InFlight flight{&e, &points, false};
        inFlight_.push_back(&flight);
        SendSide(*a, *b, true, e, points);
        inFlight_.pop_back();
        if (!flight.secondSent && pair(e, a, b)) SendSide(*b, *a, false, e, points);
    }
    --depth_;
}

void ContactDispatcher::DeliverPendingSides(const Collider2D& leaving) {
    for (size_t i = inFlight_.size(); i-- > 0;) {
        InFlight& f = *inFlight_[i];
        const ContactEvent& e = *f.event;
        if (f.secondSent || (e.a.unsafeRaw() != &leaving && e.b.unsafeRaw() != &leaving)) continue;
        f.secondSent = true;
        if (e.a && e.b) SendSide(*e.b, *e.a, false, e, *f.points);
    }
}

}  // namespace dino
