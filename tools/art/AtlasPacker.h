#pragma once
#include <vector>

namespace dino::art {

struct PackRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin at the top left
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackRect> rects;  // same order as the sizes given
};

// Shelf packing: the tallest pieces first, left to right in rows. `padding` pixels of transparent
// space lie between pieces and along the border, so filtering never picks up a neighbour. The
// width is the smallest power of two that holds the widest piece and about the square root of the
// total area; the height is what the rows need. The order of equal pieces is the input order, so
// the same inputs always give the same atlas.
class AtlasPacker {
  public:
    static PackResult Pack(const std::vector<PackRect>& sizes, int padding);
};

}  // namespace dino::art
