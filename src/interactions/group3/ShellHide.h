#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

// Shells that an animation takes away: its clip calls ShellHideEvent at the chosen frame (the
// script sits on the animator's object) and every shell fades out.
class ShellHide : public Script {
    DINO_COMPONENT(ShellHide)
  public:
    static constexpr float kFadeSeconds = 0.5f;

    Required<std::vector<Ref<SceneObject>>> _Shells;

    // Each shell (its renderers, children included) to alpha 0 over kFadeSeconds; gone ones skipped.
    void ShellHideEvent();

  protected:
    void Start() override;
};

}  // namespace dino
