#pragma once
// Small sounds made in code for the audio tests: WAV files written header by hand, clips of known
// sample values, and Ogg files made by oggenc when it is installed.
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/audio/SilentAudioDevice.h"

extern char** environ;

namespace dino::test {

enum class WavFormat { Pcm8, Pcm16, Float32 };

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A canonical RIFF/WAVE file of `samples` (interleaved, in [-1, 1]). `formatTag` overrides the header's
// format code to make files SDL cannot read.
inline std::vector<std::uint8_t> MakeWav(int channels, int rate, WavFormat format,
                                         const std::vector<float>& samples, int formatTag = 0) {
    const int bytesPer = format == WavFormat::Pcm8 ? 1 : format == WavFormat::Pcm16 ? 2 : 4;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPer);
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, static_cast<std::uint16_t>(formatTag ? formatTag : format == WavFormat::Float32 ? 3 : 1));
    PutU16(b, static_cast<std::uint16_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * channels * bytesPer));
    PutU16(b, static_cast<std::uint16_t>(channels * bytesPer));
    PutU16(b, static_cast<std::uint16_t>(bytesPer * 8));
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (float s : samples) {
        if (format == WavFormat::Pcm8) {
            b.push_back(static_cast<std::uint8_t>(std::lround(128 + s * 127)));
        } else if (format == WavFormat::Pcm16) {
            PutU16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
        } else {
            std::uint32_t bits;
            std::memcpy(&bits, &s, 4);
            PutU32(b, bits);
        }
    }
    return b;
}

inline std::vector<float> Sine(int channels, int rate, double seconds, double hz, float amplitude) {
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<float> s;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / rate)));
    return s;
}

// Every sample `value` (in [-1, 1]).
inline std::shared_ptr<AudioClip> ConstantClip(std::string name, double seconds, int rate = 48000,
                                               float value = 0.5f, int channels = 1) {
    const auto n = static_cast<std::size_t>(std::lround(seconds * rate)) * channels;
    return std::make_shared<AudioClip>(std::move(name), channels, rate, std::vector<float>(n, value));
}

// Mono clip whose frame i holds i * kRampStep, so the mixer's output tells which position it read.
inline constexpr float kRampStep = 1.f / 32768;
inline std::shared_ptr<AudioClip> RampClip(std::string name, int frames, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) * kRampStep;
    return std::make_shared<AudioClip>(std::move(name), 1, rate, std::move(s));
}

// A fresh folder under the system temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dino-audio-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes a WAV file with oggenc; nothing when oggenc is not installed or fails.
inline std::optional<std::vector<std::uint8_t>> EncodeOgg(const std::vector<std::uint8_t>& wav) {
    TempFolder dir;
    const auto in = dir.path() / "in.wav", out = dir.path() / "out.ogg";
    WriteFile(in, wav);
    std::string inArg = in.string(), outArg = out.string();
    char prog[] = "oggenc", quiet[] = "-Q", o[] = "-o";
    char* argv[] = {prog, quiet, o, outArg.data(), inArg.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv, environ) != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ReadFile(out);
}

// A mixer on a silent device, stepped like headless frames.
class SilentMixer {
  public:
    explicit SilentMixer(int rate = 48000)
        : device_(new SilentAudioDevice(rate)), mixer(std::unique_ptr<AudioDevice>(device_)) {}

    SilentAudioDevice& device() { return *device_; }
    void Frames(int count, double delta = 1.0 / 60) {
        for (int i = 0; i < count; ++i) mixer.Mix(delta);
    }
    [[nodiscard]] std::shared_ptr<AudioPlayback> Start(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto voice = mixer.CreatePlayback();
        voice->SetClip(std::move(clip));
        voice->SetLoop(loop);
        voice->Play();
        return voice;
    }
    // Mixes `seconds` and returns the output (interleaved stereo).
    std::vector<float> Listen(double seconds) {
        device_->SetCapture(true);
        mixer.Mix(seconds);
        device_->SetCapture(false);
        return device_->TakeCaptured();
    }

  private:
    SilentAudioDevice* device_;  // owned by the mixer

  public:
    AudioMixer mixer;
};

}  // namespace dino::test
