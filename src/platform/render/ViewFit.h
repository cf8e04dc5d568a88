#pragma once

namespace dino {

// A rectangle of whole pixels, from the top-left corner of the drawable, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The part of a `width` x `height` drawable the game's view fills: all of it while its shape (width
// over height) lies within [minAspect, maxAspect]; else the widest (or tallest) centred rectangle of
// the nearest allowed shape, leaving bars on two sides (letterbox above and below a screen too tall
// for the world, pillarbox beside one too wide). An empty drawable gives an empty rectangle; a range
// given the wrong way round is read the right way round.
PixelRect FitView(int width, int height, float minAspect, float maxAspect);

}  // namespace dino
