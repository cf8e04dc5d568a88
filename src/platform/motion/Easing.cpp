/*
 * Turns linear progress into eased progress, either by a named curve or by a list of keys. Ease
 * splits the enum value into a family and a variant, and only the "in" shape of each family is
 * written out. EvaluateKeys is independent of that and interpolates between neighbouring keys.
 */
#include "platform/motion/Easing.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace dino {

namespace {

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

// Four parabolas of the same steepness, shifted so that they meet at height 1: at t = 1/d the
// first gives 1 and the second gives 0.25 + 0.75.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" member of each family; "out" and "in-out" are built from it by symmetry.
float In(Family f, float t) {
    switch (f) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Family::Expo:
            return std::exp2(10 * t - 10);
        case Family::Circ:
            return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Family::Back: {
            constexpr float c1 = 1.70158f;  // about 10 % overshoot
            return (c1 + 1) * t * t * t - c1 * t * t;
        }
        case Family::Elastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Mathf::PI / 3));
        case Family::Bounce:
            return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

// The ends return early because some formulas miss them: Expo at 0 would give 2^-10, not 0.
float Ease(EaseType type, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (type == EaseType::Linear) return t;
    // EaseInOutCubic is 6, so index is 5: 5 / 3 = 1 is Cubic and 5 % 3 = 2 is in-out. Family must
    // keep the order of EaseType.
    int index = static_cast<int>(type) - 1;
    auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1 - In(family, 1 - t);
        default:
            // Each half runs the "in" curve at double speed and half height: Quad gives 0.125 at
            // 0.25 and 0.875 at 0.75.
            return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
    }
}

float EvaluateKeys(const std::vector<Vector2>& keys, float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // The two returns above leave t strictly inside the keys, so hi is neither begin nor end and
    // hi - 1 is valid. With two keys at one time, lo is the later one, which makes a step.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Vector2& k) { return v < k.x; });
    auto lo = hi - 1;
    float span = hi->x - lo->x;
    float u = span > 0 ? (t - lo->x) / span : 1;
    return lo->y * (1 - u) + hi->y * u;
}

}  // namespace dino
