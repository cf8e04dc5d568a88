#include "platform/physics/ContactDispatch.h"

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
    static const char* const names[2][3] = {
        {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
        {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
    return names[static_cast<int>(kind)][static_cast<int>(phase)];
}

// Calls `fn` on each live script of `obj`, guarded like every other script hook. The scripts are
// snapshotted first: a handler may add or destroy components.
template <class Fn>
void ToScripts(SceneObject& obj, const char* hook, Fn&& fn) {
    if (!obj.activeInHierarchy()) return;
    std::vector<Ref<Script>> scripts;
    for (auto& c : obj.components())
        if (auto* s = dynamic_cast<Script*>(c.get())) scripts.emplace_back(s);
    for (auto& r : scripts) {
        Script* s = r.get();
        if (!s || !s->isActiveAndEnabled() || !obj.activeInHierarchy()) continue;
        try {
            fn(*s);
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " (in " + s->typeName() + "." + hook + " on " + obj.path() + ")");
        }
    }
}

void TriggerHook(Script& s, Phase phase, Collider2D& other) {
    switch (phase) {
        case Phase::Enter: s.OnTriggerEnter2D(other); break;
        case Phase::Stay: s.OnTriggerStay2D(other); break;
        case Phase::Exit: s.OnTriggerExit2D(other); break;
    }
}

void CollisionHook(Script& s, Phase phase, Collision2D& c) {
    switch (phase) {
        case Phase::Enter: s.OnCollisionEnter2D(c); break;
        case Phase::Stay: s.OnCollisionStay2D(c); break;
        case Phase::Exit: s.OnCollisionExit2D(c); break;
    }
}

// One side of a pair: `self` hears about `other`. Stored normals point from a to b; the receiver's
// record wants them from the incoming collider into its own, and the incoming velocity relative to it.
void SendSide(Collider2D& self, Collider2D& other, bool selfIsA, const ContactEvent& e,
              const std::vector<ContactPoint2D>& points) {
    Ref<SceneObject> own(&self.gameObject());
    RigidBody2D* body = self.attachedRigidbody();
    Ref<SceneObject> bodyObject(body && &body->gameObject() != own.get() ? &body->gameObject() : nullptr);
    const char* hook = HookName(e.kind, e.phase);
    Ref<Collider2D> otherRef(&other);
    std::optional<Collision2D> record;
    auto deliver = [&](Script& s) {
        Collider2D* o = otherRef.get();
        if (!o) return;
        if (e.kind == Kind::Trigger) return TriggerHook(s, e.phase, *o);
        if (!record) {
            const float sign = selfIsA ? -1.f : 1.f;
            std::vector<ContactPoint2D> contacts(points.begin() + e.firstPoint, points.begin() + e.firstPoint + e.pointCount);
            for (auto& p : contacts) p.normal = p.normal * sign;
            record.emplace(*o, self, std::move(contacts), e.relativeVelocity * -sign);
        }
        CollisionHook(s, e.phase, *record);
    };
    if (SceneObject* o = own.get()) ToScripts(*o, hook, deliver);
    if (SceneObject* o = bodyObject.get()) ToScripts(*o, hook, deliver);
}

bool StillDue(const ContactEvent& e, const ContactTracker* tracker) {
    if (!e.a || !e.b) return false;
    return e.phase == Phase::Exit || !tracker || tracker->IsCurrent(e.kind, e.key);
}

// Events whose first side is being told right now, innermost last.
struct InFlight {
    const ContactEvent* event;
    const std::vector<ContactPoint2D>* points;
    bool secondSent;
};
std::vector<InFlight*> gInFlight;

}  // namespace

void DispatchContacts(const std::vector<ContactEvent>& events, const std::vector<ContactPoint2D>& points,
                      const ContactTracker* tracker) {
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent& e = events[i];
        if (!StillDue(e, tracker)) continue;
        InFlight flight{&e, &points, false};
        gInFlight.push_back(&flight);
        SendSide(*e.a, *e.b, true, e, points);
        gInFlight.pop_back();
        if (!flight.secondSent && StillDue(e, tracker)) SendSide(*e.b, *e.a, false, e, points);
    }
}

void DeliverPendingSides(const Collider2D& leaving) {
    for (size_t i = gInFlight.size(); i-- > 0;) {
        InFlight& f = *gInFlight[i];
        const ContactEvent& e = *f.event;
        if (f.secondSent || (e.a.unsafeRaw() != &leaving && e.b.unsafeRaw() != &leaving)) continue;
        f.secondSent = true;
        if (e.a && e.b) SendSide(*e.b, *e.a, false, e, *f.points);
    }
}

}  // namespace dino
