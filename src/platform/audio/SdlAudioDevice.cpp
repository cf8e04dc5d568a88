#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

namespace dino {

namespace {

constexpr double kLeadSeconds = 0.05;
// Below this much queued, the card is about to run dry (a stall, or the first frame): refill the lead
// with silence. Above the high mark the game is running ahead of the card.
constexpr double kLowSeconds = 0.01;
constexpr double kHighSeconds = 0.15;
constexpr int kFrameBytes = AudioDevice::kChannels * sizeof(float);

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int frequency, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SdlError("SDL audio did not start");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    // No allowed changes: SDL converts to whatever the card takes, so the mix format is fixed.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        error = SdlError("no audio device opened");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, frequency, driver ? driver : "sdl"));
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t id, int frequency, std::string driver)
    : id_(id), frequency_(frequency), driver_(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::queuedSeconds() const {
    return static_cast<double>(SDL_GetQueuedAudioSize(id_) / kFrameBytes) / frequency_;
}

void SdlAudioDevice::Submit(std::span<const float> stereo) {
    const auto queued = static_cast<std::int64_t>(SDL_GetQueuedAudioSize(id_) / kFrameBytes);
    const auto lead = static_cast<std::int64_t>(kLeadSeconds * frequency_);
    const auto low = static_cast<std::int64_t>(kLowSeconds * frequency_);
    const auto high = static_cast<std::int64_t>(kHighSeconds * frequency_);
    auto frames = static_cast<std::int64_t>(stereo.size() / kChannels);
    if (queued < low) {
        const std::int64_t pad = std::max<std::int64_t>(0, lead - queued - frames);
        silence_.assign(static_cast<std::size_t>(pad * kChannels), 0.f);
        if (pad > 0) SDL_QueueAudio(id_, silence_.data(), static_cast<Uint32>(pad * kFrameBytes));
    }
    frames = std::min(frames, std::max<std::int64_t>(0, high - queued));
    if (frames > 0) SDL_QueueAudio(id_, stereo.data(), static_cast<Uint32>(frames * kFrameBytes));
}

}  // namespace dino
