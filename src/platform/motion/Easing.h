#pragma once
#include <vector>

#include "platform/math/Vector2.h"

namespace dino {

// The standard easing curves. After Linear they come in families of three (in, out, in-out), in
// this order; Easing.cpp relies on that layout.
// clang-format off
enum class EaseType {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};
// clang-format on
inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::EaseInOutBounce) + 1;

// Eased progress for progress t (clamped to [0, 1]): exactly 0 at 0 and exactly 1 at 1, so a motion
// always lands on its end value. Back and elastic curves overshoot in between.
float Ease(EaseType type, float t);

// A keyed curve: keys (time, value) sorted by time, straight lines between keys, flat beyond the
// first and last key. No keys: the identity.
float EvaluateKeys(const std::vector<Vector2>& keys, float t);

}  // namespace dino
