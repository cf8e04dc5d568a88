/*
 * Delays sound through a ring buffer that keeps its contents between Process calls.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>

namespace dino::soundgen {

// At least one slot, so the modulo in Process never divides by zero.
Echo::Echo(double delaySeconds, double feedback, double mix, int rate)
    : line_(std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(delaySeconds * rate))), 0.0f),
      feedback_(feedback),
      mix_(mix) {}

void Echo::Process(std::span<float> s) {
    for (float& x : s) {
        // The oldest slot, read before it is overwritten.
        const float delayed = line_[pos_];
        line_[pos_] = static_cast<float>(x + feedback_ * delayed);
        pos_ = (pos_ + 1) % line_.size();
        x = static_cast<float>(x + mix_ * delayed);
    }
}

}  // namespace dino::soundgen
