#pragma once
#include <memory>

#include "platform/audio/AudioCategory.h"
#include "platform/object/Component.h"

namespace dino {

class AudioClip;
class AudioPlayback;

// A sound source on a scene object: plays its clip through the engine's mixer. The fields may be set
// at any time; a playing voice picks them up before the next mix (a new clip stops it, as a new clip
// always does). Disabling the source or deactivating its object stops it; enabling it again plays it
// when `playOnAwake` is set; destroying it removes its voice.
class AudioSource : public Component {
    DINO_COMPONENT(AudioSource)

  public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;  // linear, [0, 1]
    float pitch = 1;   // speed and transposition, [0, 8]
    bool playOnAwake = true;
    AudioCategory category = AudioCategory::Effects;  // whose volume setting it follows

    // How loud it is heard relative to its clip: its volume times its category's volume and the
    // master gain of the current engine's mixer (its own volume alone without an audio module).
    float audibleVolume() const;

    // Starts the clip from the beginning (or from a position set while stopped); restarts it when
    // already playing. A disabled source, or one on an inactive object, does not play (one warning).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Playback position in seconds.
    float time() const;
    void setTime(float seconds);

    // Copies the fields to the voice; the audio module calls it before each mix.
    void SyncVoice();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The voice, made on first use in the current engine's mixer; null without an audio module.
    AudioPlayback* Voice();

    std::shared_ptr<AudioPlayback> voice_;
};

}  // namespace dino
