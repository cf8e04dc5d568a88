#include "platform/audio/AudioStartLog.h"

#include <algorithm>

namespace dino {

void AudioStartLog::Add(std::string clipName) {
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back({std::move(clipName), now_});
}

std::vector<StartedClip> AudioStartLog::Since(double time) const {
    // Entries are in time order: the clock only moves forward.
    auto first =
        std::find_if(entries_.begin(), entries_.end(), [&](const StartedClip& s) { return s.time >= time; });
    return {first, entries_.end()};
}

}  // namespace dino
