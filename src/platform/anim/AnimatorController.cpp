/*
 * Keeps an animator's states in a map keyed by name; lookups return pointers into that map, which
 * stay good while other states are added.
 */
#include "platform/anim/AnimatorController.h"

namespace dino {

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    // Replacing a state overwrites the same map element, so a pointer from an earlier Find then
    // sees the new state.
    AnimatorState& s = states_[name];
    s = AnimatorState{};
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

std::string AnimatorController::StateNames() const {
    std::string out;
    for (auto& [n, s] : states_) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

size_t AnimatorController::memoryBytes() const {
    // The clips are assets of their own and count there.
    size_t n = sizeof(*this);
    for (auto& [name, s] : states_) n += sizeof(s) + 2 * name.size() + s.next.size();
    return n;
}

}  // namespace dino
