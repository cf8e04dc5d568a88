#pragma once
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/object/Ref.h"

namespace dino {

class Animator;

// Advances every enabled animator once per frame, after the scripts' per-frame steps and the
// sequences, by the frame's scaled delta time, in the order the animators were enabled. Animators
// enabled during the pass (by an animation event, say) first play in the next frame.
class AnimationModule final : public EngineModule {
  public:
    // The module of the current engine, or null when there is no engine or it has no animation.
    static AnimationModule* Find();

    // Called by animators as they are enabled and disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const { return animators_.size(); }

    void OnAfterUpdate() override;
    void OnShutdown() override { animators_.clear(); }

  private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> pass_;  // the frame's copy: events may enable and disable animators
};

}  // namespace dino
