/*
 * Chooses the device that receives the mix. Both openers ask Silent first, and only then turn to
 * the sound card: Open tries it at once and falls back to the silent device, while
 * OpenInBackground hands the attempt to a DeferredAudioDevice as a callback.
 */
#include "platform/audio/AudioDevice.h"

#include <cstdlib>
#include <string>

#include "platform/audio/DeferredAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/log/Log.h"

namespace dino {

namespace {

bool Silent(bool headless) {
    const char* env = std::getenv("DINO_AUDIO");
    return headless || (env && std::string_view(env) == "silent");
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
    if (Silent(headless)) return std::make_unique<SilentAudioDevice>();
    std::string error;
    if (auto device = SdlAudioDevice::Open(kDefaultFrequency, error)) return device;
    Log::Warning("Audio: " + error + "; sound is off for this run");
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenInBackground(bool headless) {
    if (Silent(headless)) return std::make_unique<SilentAudioDevice>();
    // Captures nothing, so it can run after this call has returned; failure is passed on as null
    // plus the error text.
    return std::make_unique<DeferredAudioDevice>(kDefaultFrequency, [](std::string& error) {
        return std::unique_ptr<AudioDevice>(SdlAudioDevice::Open(kDefaultFrequency, error));
    });
}

}  // namespace dino
