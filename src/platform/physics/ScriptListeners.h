#pragma once
#include <cstdint>
#include <vector>

#include "platform/object/Ref.h"

namespace dino {

class SceneObject;
class Script;

// The scripts on one object, for contact dispatch. Finding them takes a dynamic_cast per component,
// too slow to repeat for every contact of every step. The list is checked once per dispatch round and
// scanned again only when the object's components differ from last time (compared by instance id, so
// a component destroyed and another made at the same address still counts as a change). Within a
// round it stands: a script added by a handler hears contacts from the next round on, as a script
// enabled during a step waits for the next step.
class ScriptListeners {
  public:
    const std::vector<Ref<Script>>& Of(const SceneObject& obj);
    // Starts a round: each physics step, and each delivery of exits outside one.
    static void BeginRound() { ++round_; }

  private:
    static uint64_t round_;
    uint64_t checkedRound_ = 0;
    uint64_t object_ = 0;
    std::vector<uint64_t> seen_;
    std::vector<Ref<Script>> scripts_;
};

}  // namespace dino
