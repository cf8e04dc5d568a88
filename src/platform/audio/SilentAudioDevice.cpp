/*
 * Counts the frames submitted and, while capture is on, also appends their samples to a buffer.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <stdexcept>
#include <string>

namespace dino {

SilentAudioDevice::SilentAudioDevice(int frequency) : frequency_(frequency) {
    if (frequency_ <= 0)
        throw std::invalid_argument("SilentAudioDevice: frequency must be positive, not " +
                                    std::to_string(frequency));
}

void SilentAudioDevice::Submit(std::span<const float> stereo) {
    // Frames, not samples: 960 stereo samples add 480.
    frames_ += static_cast<std::int64_t>(stereo.size() / kChannels);
    if (capture_) captured_.insert(captured_.end(), stereo.begin(), stereo.end());
}

}  // namespace dino
