#pragma once
#include "core/IFadeDrawer.h"

namespace dino {

// The fade overlay through the immediate-mode GUI, at the topmost depth of the pass.
class GuiFadeDrawer final : public IFadeDrawer {
  public:
    void DrawFullScreen(const std::shared_ptr<Texture>& texture, const Color& color) override;
};

}  // namespace dino
