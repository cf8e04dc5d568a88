/*
 * Finds the scripts on one object and keeps the list between calls. The first call in a round
 * compares component ids with the last scan; only a mismatch rebuilds the lists.
 */
#include "platform/physics/ScriptListeners.h"

#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// Starts above the initial checkedRound_ of 0, so a new list is scanned on first use.
uint64_t ScriptListeners::round_ = 1;

const std::vector<Ref<Script>>& ScriptListeners::Of(const SceneObject& obj) {
    if (checkedRound_ == round_ && object_ == obj.instanceId()) return scripts_;
    checkedRound_ = round_;
    const auto& comps = obj.components();
    bool same = object_ == obj.instanceId() && seen_.size() == comps.size();
    for (size_t i = 0; same && i < comps.size(); ++i) same = seen_[i] == comps[i]->instanceId();
    if (same) return scripts_;
    object_ = obj.instanceId();
    seen_.clear();
    scripts_.clear();
    for (auto& c : comps) {
        seen_.push_back(c->instanceId());
        if (auto* s = dynamic_cast<Script*>(c.get())) scripts_.emplace_back(s);
    }
    return scripts_;
}

}  // namespace dino
