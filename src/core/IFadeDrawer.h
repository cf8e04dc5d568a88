#pragma once
#include <memory>

#include "platform/math/Color.h"

namespace dino {

class Texture;

// Draws the fade overlay: its 1x1 white texture stretched over the whole screen, tinted by `color`
// (white with the overlay's alpha), on top of everything else of the frame, the GUI included.
// GuiFadeDrawer (the immediate-mode GUI) is the default; HeadlessFadeDrawer records instead.
class IFadeDrawer {
  public:
    virtual ~IFadeDrawer() = default;
    virtual void DrawFullScreen(const std::shared_ptr<Texture>& texture, const Color& color) = 0;
};

}  // namespace dino
