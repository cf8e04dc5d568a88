#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioCategory.h"
#include "platform/audio/AudioStartLog.h"

namespace dino {

class AudioDevice;
class AudioPlayback;

// Mixes every live playback once per frame on the main thread and hands the result to the device.
// Its clock is the sum of the unscaled deltas it is given, and nothing else: voice positions, the end
// of one-shots and the start record never depend on the wall clock or on the device.
class AudioMixer {
  public:
    explicit AudioMixer(std::unique_ptr<AudioDevice> device);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new stopped voice in this mixer; it leaves the mix when its last reference goes.
    [[nodiscard]] std::shared_ptr<AudioPlayback> CreatePlayback();

    // Produces the audio of the next `unscaledDeltaSeconds` (ignored when not positive) and advances
    // every playing voice by that much.
    void Mix(double unscaledDeltaSeconds);

    // Seconds mixed so far.
    double time() const { return log_->now(); }
    // Master gain applied to the whole mix, clamped to [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Gain of every voice of one category (the player's music and effects volumes), clamped to
    // [0, 1]; a voice is heard at its own volume times its category's times the master gain.
    float categoryVolume(AudioCategory category) const { return categoryVolumes_[Index(category)]; }
    void SetCategoryVolume(AudioCategory category, float volume);
    // Voices still referenced by someone, playing or not.
    int voiceCount() const;
    AudioDevice& device() { return *device_; }

    // Clips started (by Play) at or after `time` on this mixer's clock, oldest first.
    std::vector<StartedClip> StartedSince(double time) const { return log_->Since(time); }
    void ClearStarted() { log_->Clear(); }

  private:
    void MixChunk(int frames, double firstFrame);
    static std::size_t Index(AudioCategory c) { return static_cast<std::size_t>(c); }

    std::unique_ptr<AudioDevice> device_;
    std::shared_ptr<AudioStartLog> log_;
    std::vector<std::weak_ptr<AudioPlayback>> voices_;
    std::vector<std::shared_ptr<AudioPlayback>> live_;  // this frame's voices, reused storage
    std::vector<float> buffer_;
    std::int64_t framesOut_ = 0;
    float volume_ = 1;
    std::array<float, kAudioCategoryCount> categoryVolumes_{1, 1};
};

}  // namespace dino
