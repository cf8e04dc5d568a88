#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/EngineModule.h"
#include "platform/object/Ref.h"

namespace dino {

class AudioDevice;
class AudioSource;

// The engine's audio: one mixer, fed once per frame at the start of the frame, before any script
// runs. Its clock is kept equal to the engine's unscaled time less the time the game spent paused
// (a paused game mixes nothing, so every voice resumes where it stopped), so the start record reads in the
// same seconds as Time::unscaledTime() and a one-shot started at time t reports not playing from the first
// frame whose unscaled time reaches t + length / pitch.
class AudioModule : public EngineModule {
  public:
    explicit AudioModule(std::unique_ptr<AudioDevice> device);
    ~AudioModule() override;

    // The module of the current engine, or null when there is no engine or it has no audio.
    static AudioModule* Find();

    AudioMixer& mixer() { return mixer_; }
    // A source whose settings are copied to its voice before every mix.
    void Track(AudioSource& source);

    void OnInput() override;
    // While paused nothing is mixed: the card plays out its short lead and then hears silence.
    void OnApplicationPause(bool paused) override;
    void OnShutdown() override;

  private:
    AudioMixer mixer_;
    std::vector<Ref<AudioSource>> sources_;
    bool paused_ = false;
    double pausedAt_ = 0;     // unscaled time the pause began
    double pausedTotal_ = 0;  // unscaled seconds spent paused, left out of the mixer's clock
};

}  // namespace dino
