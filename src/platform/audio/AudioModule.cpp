#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace dino {

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device) : mixer_(std::move(device)) {}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::Find() {
    return Engine::current ? Engine::current->FindModule<AudioModule>() : nullptr;
}

void AudioModule::Track(AudioSource& source) {
    sources_.emplace_back(&source);
}

void AudioModule::OnApplicationPause(bool paused) {
    if (paused == paused_) return;
    const double now = Clock::current ? Clock::current->unscaledTime : 0;
    if (paused)
        pausedAt_ = now;
    else
        pausedTotal_ += now - pausedAt_;
    paused_ = paused;
}

void AudioModule::OnInput() {
    if (paused_) return;
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (auto& s : sources_) s->SyncVoice();
    // Catch up to the engine's clock rather than adding this frame's delta, so both clocks stay one
    // (a module added late first mixes the silence it missed; that is cheap). Paused time is skipped.
    if (Clock::current) mixer_.Mix(Clock::current->unscaledTime - pausedTotal_ - mixer_.time());
}

void AudioModule::OnShutdown() {
    sources_.clear();
    // A card still opening in the background would start SDL's audio while the other modules stop
    // their parts of SDL: let it finish first.
    mixer_.device().FinishOpening();
}

}  // namespace dino
