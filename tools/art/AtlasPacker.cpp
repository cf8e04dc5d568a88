/*
 * Fixes the atlas width first, then fills shelves from the top and lets the last shelf decide the
 * height. Sorting is done on indices, so each placed rectangle stays at its input position.
 */
#include "art/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dino::art {

namespace {

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

PackResult AtlasPacker::Pack(const std::vector<PackRect>& sizes, int padding) {
    PackResult result;
    result.rects = sizes;
    if (sizes.empty()) return result;

    long long area = 0;
    int widest = 0;
    for (const PackRect& r : sizes) {
        area += static_cast<long long>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w);
    }
    // Two 30x40 pieces with padding 2 have a padded area of 2688, root 52 rounded up, so the width
    // is 64. The second piece would end at 66, so it starts a shelf at y 44 and the height is 86.
    result.width =
        NextPowerOfTwo(std::max(widest + 2 * padding, static_cast<int>(std::ceil(std::sqrt(area)))));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        PackRect& r = result.rects[i];
        if (x + r.w + padding > result.width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + padding;
        shelf = std::max(shelf, r.h);
    }
    result.height = y + shelf + padding;
    return result;
}

}  // namespace dino::art
