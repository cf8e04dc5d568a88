/*
 * Mixes a sound into the clip by adding each sample to what is already there; positions outside
 * the buffer wrap in a loop and are dropped otherwise.
 */
#include "Timeline.h"

namespace dino::soundgen {

void Timeline::Add(std::int64_t at, std::span<const float> sound) {
    const auto n = static_cast<std::int64_t>(buffer_.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::int64_t j = at + static_cast<std::int64_t>(i);
        if (loop_) {
            j %= n;
            // The remainder keeps its sign: with n = 100, -130 gives -30, then 70.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        buffer_[static_cast<std::size_t>(j)] += sound[i];
    }
}

}  // namespace dino::soundgen
