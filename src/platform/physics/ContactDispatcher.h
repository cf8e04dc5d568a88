#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/ContactTracker.h"

namespace dino {

// Delivers contact events to the scripts: for each event, those on the first collider's object, then
// on its body's object when that is another one, then the same for the second collider. Inactive
// objects and disabled scripts hear nothing. Handlers may change anything: an enter or stay whose
// pair a handler has ended since (see ContactTracker::IsCurrent) is not delivered any further.
class ContactDispatcher {
  public:
    // `tracker` is null for exits made outside a step (a collider leaving), which are always delivered.
    static void Dispatch(const std::vector<ContactEvent>& events, const std::vector<ContactPoint2D>& points,
                         const ContactTracker* tracker);

    // A collider is leaving while an event of one of its pairs has reached only its first side (that
    // side's handler removed it): the second side hears that event now, before the exits, so nobody
    // hears an exit without the enter.
    static void DeliverPendingSides(const Collider2D& leaving);
    // Whether a handler called from here is on the stack.
    static bool dispatching() { return depth_ > 0; }
    // A collider leaves the world: from here on, handles must be checked before use.
    static void NoteRemoval() { ++removals_; }

  private:
    struct InFlight;
    static void SendSide(Collider2D& self, Collider2D& other, bool selfIsA, const ContactEvent& e,
                         const std::vector<ContactPoint2D>& points);
    static std::vector<InFlight*> inFlight_;
    static int depth_;
    static uint64_t removals_;
};

}  // namespace dino
