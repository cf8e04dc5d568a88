#include "core/GuiFadeDrawer.h"

#include <limits>

#include "platform/gui/Gui.h"

namespace dino {

void GuiFadeDrawer::DrawFullScreen(const std::shared_ptr<Texture>& texture, const Color& color) {
    // The smallest depth is drawn last: over the world, the UI and every other GUI draw.
    const int depth = Gui::depth();
    Gui::SetDepth(std::numeric_limits<int>::min());
    Gui::DrawTexture(Gui::screenRect(), texture, color);
    Gui::SetDepth(depth);
}

}  // namespace dino
