/*
 * Computes the centred part of a drawable that satisfies an aspect range, by shrinking one side
 * and halving what is left over.
 */
#include "platform/render/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dino {

PixelRect FitView(int width, int height, float minAspect, float maxAspect) {
    if (width <= 0 || height <= 0) return {0, 0, std::max(width, 0), std::max(height, 0)};
    if (minAspect > maxAspect) std::swap(minAspect, maxAspect);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // 2000 x 1000 with a maximum of 1.5 gives w = 1500 and x = 250. A limit of zero or less is
    // off.
    if (maxAspect > 0 && aspect > maxAspect) {
        const int w = std::clamp(static_cast<int>(std::lround(height * maxAspect)), 1, width);
        return {(width - w) / 2, 0, w, height};
    }
    if (minAspect > 0 && aspect < minAspect) {
        const int h = std::clamp(static_cast<int>(std::lround(width / minAspect)), 1, height);
        return {0, (height - h) / 2, width, h};
    }
    return {0, 0, width, height};
}

}  // namespace dino
