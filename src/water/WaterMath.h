#pragma once
#include <cmath>

namespace dino::WaterMath {

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the rounding
// mode of the floating-point environment: node picks and the active window round this way.
inline int RoundHalfEven(float v) {
    float lower = std::floor(v);
    float frac = v - lower;
    int n = static_cast<int>(lower);
    if (frac > 0.5f || (frac == 0.5f && n % 2 != 0)) ++n;
    return n;
}

}  // namespace dino::WaterMath
