#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Asset.h"

namespace dino {

// One named state of a controller: a clip played at a speed, looping or not.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;           // multiplies the animator's own speed
    std::optional<bool> loop;  // overrides the clip's own loop flag when set
    std::string next;          // state that follows when a non-looping clip ends; "" to hold the end

    bool loops() const { return loop.value_or(clip && clip->loop); }
};

// The states of an animator by name, and the one it starts in. Read from ".controller.json" files
// (see AnimationParser).
class AnimatorController final : public Asset {
  public:
    static constexpr const char* kAssetType = "AnimatorController";

    // Adds or replaces a state.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip);
    const AnimatorState* Find(std::string_view name) const;
    // Null when the controller names no default state: its animators wait for a Play.
    const AnimatorState* defaultState() const { return Find(default_); }
    const std::string& defaultStateName() const { return default_; }
    void setDefaultState(std::string name) { default_ = std::move(name); }
    size_t stateCount() const { return states_.size(); }
    // "Idle, Jump, Walk": for messages.
    std::string StateNames() const;

    size_t memoryBytes() const override;

  private:
    std::map<std::string, AnimatorState, std::less<>> states_;
    std::string default_;
};

}  // namespace dino
