#pragma once
#include "art/Surface.h"

namespace dino::art {

class SvgSource;

// Turns a checked drawing into pixels with SDL_image's SVG loader (nanosvg), at the size the
// drawing states. Needs no display and no SDL video; safe to call from several threads at once.
class SvgRasterizer {
  public:
    // Throws ArtError starting with the drawing's name when nanosvg refuses it or it draws nothing.
    static Surface Rasterize(const SvgSource& svg);
};

}  // namespace dino::art
