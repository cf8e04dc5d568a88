// Mixing cost of one frame: 32 voices (mono and stereo, 44.1 kHz clips, assorted pitches, half of
// them looping) into 1/60 s of 48 kHz stereo. Target: well under 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/audio/SilentAudioDevice.h"

using namespace dino;

namespace {

std::shared_ptr<AudioClip> NoiseClip(int channels, double seconds) {
    const auto n = static_cast<std::size_t>(seconds * 44100) * channels;
    std::vector<float> s(n);
    std::uint32_t x = 12345;
    for (auto& v : s) v = static_cast<float>((x = x * 1664525u + 1013904223u) >> 8) / 16777216.f - 0.5f;
    return std::make_shared<AudioClip>("noise", channels, 44100, std::move(s));
}

void BM_MixFrame(benchmark::State& state) {
    const int voiceCount = static_cast<int>(state.range(0));
    AudioMixer mixer(std::make_unique<SilentAudioDevice>(48000));
    auto mono = NoiseClip(1, 2.0), stereo = NoiseClip(2, 2.0);
    std::vector<std::shared_ptr<AudioPlayback>> voices;
    for (int i = 0; i < voiceCount; ++i) {
        auto v = mixer.CreatePlayback();
        v->SetClip(i % 2 ? stereo : mono);
        v->SetLoop(true);  // keep every voice sounding for the whole run
        v->SetPitch(0.75f + 0.05f * static_cast<float>(i % 10));
        v->SetVolume(0.5f);
        v->Play();
        voices.push_back(std::move(v));
    }
    for (auto _ : state) mixer.Mix(1.0 / 60);
    state.counters["voices"] = voiceCount;
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
