#pragma once
#include "platform/math/Color.h"

namespace dino {

// Draws the fade overlay: a white 1x1 texture stretched over the whole screen, tinted by `color`
// (white with the overlay's alpha), on top of everything else of the frame, the GUI included.
// The immediate-mode GUI provides the real one; HeadlessFadeDrawer is the default.
class IFadeDrawer {
  public:
    virtual ~IFadeDrawer() = default;
    virtual void DrawFullScreen(const Color& color) = 0;
};

}  // namespace dino
