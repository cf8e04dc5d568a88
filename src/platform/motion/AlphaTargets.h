#pragma once
#include <cstddef>
#include <vector>

#include "platform/object/Ref.h"

namespace dino {

class Component;
class SceneObject;

// The alpha values an alpha tween writes, found through reflection and bound once per run:
// - a component on the object itself with a float field `alpha` (a UI panel or widget that passes
//   its alpha down its own tree) takes the alpha alone;
// - otherwise every component with a Color field `color` (sprite renderers, widgets) on the object
//   and on all its descendants, inactive ones included, gets its colour's alpha set.
// Each binding keeps a handle to its component, so a target destroyed during the tween is skipped.
class AlphaTargets {
  public:
    void Bind(SceneObject& root);
    void Unbind() {
        bound_ = false;
        targets_.clear();
    }
    bool bound() const { return bound_; }
    size_t size() const { return targets_.size(); }

    // The alpha of the first live target; 1 (opaque) when there is none.
    float Get() const;
    void Set(float alpha) const;

  private:
    struct Target {
        Ref<Component> owner;
        float* alpha;
    };
    bool BindOwnAlpha(SceneObject& obj);
    void BindColors(SceneObject& obj);

    std::vector<Target> targets_;
    bool bound_ = false;
};

}  // namespace dino
