#include "platform/audio/AudioDevice.h"

#include <cstdlib>
#include <string>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/log/Log.h"

namespace dino {

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
    const char* env = std::getenv("DINO_AUDIO");
    if (headless || (env && std::string_view(env) == "silent")) return std::make_unique<SilentAudioDevice>();
    std::string error;
    if (auto device = SdlAudioDevice::Open(kDefaultFrequency, error)) return device;
    Log::Warning("Audio: " + error + "; sound is off for this run");
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace dino
