#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioCategory.h"

namespace dino {

class AudioClip;
class AudioStartLog;

// The engine side of a sound source: one clip playing (or paused, or stopped) in the mixer. Made by
// `AudioMixer::CreatePlayback`; the mixer only holds it weakly, so releasing the last reference removes
// the voice. Positions move only when the mixer mixes, by the unscaled time it is given.
class AudioPlayback {
  public:
    explicit AudioPlayback(std::shared_ptr<AudioStartLog> log = nullptr);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the playback.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Linear gain, clamped to [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed and transposition together (2 = twice as fast, an octave up); clamped to [0, 8].
    // At 0 the position stands still and a one-shot never ends.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Which of the mixer's category volumes this voice is heard through.
    AudioCategory category() const { return category_; }
    void SetCategory(AudioCategory category) { category_ = category; }

    // Position in the clip, seconds. Setting it keeps the state; on a stopped playback the next Play
    // starts from there. Clamped to [0, clip length].
    double time() const;
    void SetTime(double seconds);

    // Starts from the beginning (or from a position set while stopped). Restarts a playing or paused
    // one. Without a clip, or with an empty one, nothing starts.
    void Play();
    void Pause();
    void UnPause();
    // Silences and rewinds.
    void Stop();
    // False while paused, and once a one-shot has played to its end.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

  private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };

    // Adds this voice into `stereo` (frames * 2 floats at `outRate`). Output frame j sounds
    // (firstFrame + j) / outRate seconds after the current position.
    void MixInto(float* stereo, int frames, double firstFrame, int outRate, float gain) const;
    void Advance(double seconds);

    std::shared_ptr<AudioStartLog> log_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    AudioCategory category_ = AudioCategory::Effects;
    State state_ = State::Stopped;
    double position_ = 0;  // clip frames, fractional
};

}  // namespace dino
