/*
 * Checks how AudioClip gets its interleaved float samples from bytes in memory, from a file, from
 * the resources folder and straight through its constructor. Inputs are built in code by the
 * fixtures, so the expected channel count, rate and length are known in advance. Decode and Load
 * return an empty result on failure and put the reason in an error string, which the tests search
 * for the source's name. The constructor throws instead. The Ogg tests need an external encoder
 * and skip without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"

using namespace dino;
using namespace dino::test;

namespace {

// Root mean square over all channels together. samples() counts frames per channel, so it is
// multiplied by the channel count to cover the interleaved data. An empty clip would divide zero
// by zero, so check the decode first.
double Rms(const AudioClip& clip) {
    double sum = 0;
    const auto n = clip.samples() * clip.channels();
    for (std::int64_t i = 0; i < n; ++i) sum += std::pow(clip.data()[i], 2);
    return std::sqrt(sum / static_cast<double>(n));
}

}  // namespace

TEST(AudioClip, DecodesWavFormatsAtTheirOwnRate) {
    struct Case {
        WavFormat format;
        int channels, rate;
        // The values pass through integer rounding when written, so exact equality is too strict:
        // 1/64 is two steps of an 8-bit sample, 1/8192 four steps of a 16-bit one.
        double tolerance;  // of one sample, full scale 1
    } cases[] = {
        {WavFormat::Pcm8, 1, 8000, 1.0 / 64},
        {WavFormat::Pcm16, 1, 22050, 1.0 / 8192},
        {WavFormat::Pcm16, 2, 44100, 1.0 / 8192},
        {WavFormat::Float32, 2, 48000, 1.0 / 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channels " << c.channels << " rate " << c.rate);
        // Left and right differ so a swapped or mixed-down channel shows.
        std::vector<float> samples;
        // A tenth of a second divides evenly at these rates: 8000 gives 800 frames, 22050 gives
        // 2205. The length checks below can therefore be exact.
        for (int i = 0; i < c.rate / 10; ++i)
            for (int ch = 0; ch < c.channels; ++ch) samples.push_back(ch == 0 ? 0.5f : -0.25f);
        std::string error;
        auto clip = AudioClip::Decode(MakeWav(c.channels, c.rate, c.format, samples), "beep", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "beep");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.rate / 10);
        EXPECT_NEAR(clip->length(), 0.1, 1e-9);
        // Frame 5 of the clip may be compared with frame 0 of the input because every input frame
        // holds the same values. Reading past frame 0 also catches a wrong stride between frames.
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(clip->data()[5 * c.channels + ch], samples[ch], c.tolerance);
    }
}

TEST(AudioClip, RefusesBadDataWithAMessageNamingTheSource) {
    // 4410 mono frames of two bytes plus a 44-byte header make 8864 bytes. Half of that, 4432,
    // ends inside the sample data while the header still promises 8820 bytes. The 12-byte cut
    // keeps only the RIFF and WAVE tags, with no format chunk.
    const auto wav = MakeWav(1, 22050, WavFormat::Pcm16, Sine(1, 22050, 0.2, 440, 0.5f));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* expected;  // part of the message
    } cases[] = {
        {"empty", {}, "empty"},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "unrecognized"},
        {"truncated WAV", std::vector<std::uint8_t>(wav.begin(), wav.begin() + wav.size() / 2), "WAV"},
        {"RIFF header only", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 12), "WAV"},
        {"MP3 inside WAV", MakeWav(1, 22050, WavFormat::Pcm16, {0.f, 0.f}, 0x55), "WAV"},
        {"Ogg garbage", {'O', 'g', 'g', 'S', 0, 2, 1, 2, 3}, "Ogg"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The last argument is the source named in messages. The check includes the quotes, so
        // printing only the clip name, which is part of that path, would not pass.
        auto clip = AudioClip::Decode(c.bytes, "touch_blinking", error, "Audios/touch_blinking.wav");
        EXPECT_FALSE(clip) << c.what;
        EXPECT_NE(error.find("'Audios/touch_blinking.wav'"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClip, LoadsAFileNamedAfterItsStemAndNamesAMissingFile) {
    TempFolder dir;
    WriteFile(dir.path() / "splash_jingle.wav",
              MakeWav(2, 44100, WavFormat::Pcm16, Sine(2, 44100, 0.25, 440, 0.5f)));
    std::string error;
    auto clip = AudioClip::Load(dir.path() / "splash_jingle.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "splash_jingle");
    EXPECT_NEAR(clip->length(), 0.25, 1e-9);

    const auto missing = dir.path() / "nothing_here.ogg";
    EXPECT_FALSE(AudioClip::Load(missing, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;

    // Only the RIFF tag and half of its size field, so the file opens but decoding has to fail.
    // The message must then carry the full path.
    WriteFile(dir.path() / "broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    EXPECT_FALSE(AudioClip::Load(dir.path() / "broken.wav", error));
    EXPECT_NE(error.find((dir.path() / "broken.wav").string()), std::string::npos) << error;
}

TEST(AudioClip, LoadsFromTheResourcesFolderAsAnAsset) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Audios");
    WriteFile(dir.path() / "Audios/touch_blinking.wav",
              MakeWav(1, 22050, WavFormat::Pcm16, Sine(1, 22050, 0.1, 880, 0.5f)));
    WriteFile(dir.path() / "Audios/broken.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
    // The root set here outlives the test, so the old one is kept to be put back at the end.
    const auto oldRoot = Resources::root();
    Resources::SetRoot(dir.path());

    std::string error;
    // Assets are asked for without an extension. The clip keeps that path as given, while the
    // error for the broken asset names the real file with its extension.
    auto clip = Resources::Load<AudioClip>("Audios/touch_blinking", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "touch_blinking");
    EXPECT_EQ(clip->path(), "Audios/touch_blinking");
    // 0.1 s at 22050 Hz is 2205 mono samples, counted as decoded floats and not as the 16-bit
    // values in the file.
    EXPECT_EQ(clip->memoryBytes(), 2205 * sizeof(float));
    EXPECT_FALSE(Resources::Load<AudioClip>("Audios/broken", &error));
    EXPECT_NE(error.find("broken.ogg"), std::string::npos) << error;

    Resources::ClearCache();
    Resources::SetRoot(oldRoot);
}

// Each call breaks one rule: six channels with one complete frame, three samples that do not
// divide into stereo frames, and a rate of zero.
TEST(AudioClip, RefusesClipsItCannotMix) {
    EXPECT_THROW(AudioClip("six", 6, 48000, std::vector<float>(6)), std::invalid_argument);
    EXPECT_THROW(AudioClip("odd", 2, 48000, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(AudioClip("rate", 1, 0, {}), std::invalid_argument);
}

// Ogg fixtures are encoded at test time; nothing binary is committed.
class AudioClipOgg : public testing::Test {
  protected:
    // Gives nothing when the encoder is missing or fails. The skip is left to the test bodies
    // because GTEST_SKIP returns from the function it stands in, which must return void.
    std::optional<std::vector<std::uint8_t>> Encode(int channels, int rate, double seconds) {
        auto ogg =
            EncodeOgg(MakeWav(channels, rate, WavFormat::Pcm16, Sine(channels, rate, seconds, 440, 0.5f)));
        return ogg;
    }
};

TEST_F(AudioClipOgg, DecodesVorbisWithExactLengthAndSignal) {
    struct Case {
        int channels, rate;
        double seconds;
    } cases[] = {{1, 22050, 0.5}, {2, 44100, 0.3}};
    for (const auto& c : cases) {
        auto ogg = Encode(c.channels, c.rate, c.seconds);
        if (!ogg) GTEST_SKIP() << "oggenc (Debian package vorbis-tools) is not installed";
        std::string error;
        auto clip = AudioClip::Decode(*ogg, "music", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        // Vorbis codes in blocks, so the count is exact only if padding at the end is dropped:
        // 11025 and 13230 frames here. Rounding guards against 0.3 * 44100 landing just under a
        // whole number.
        EXPECT_EQ(clip->samples(), std::lround(c.seconds * c.rate));
        // A sine of amplitude 0.5 has an RMS of 0.354; lossy coding keeps it close.
        EXPECT_NEAR(Rms(*clip), 0.5 / std::sqrt(2.0), 0.02);
    }
}

TEST_F(AudioClipOgg, RefusesATruncatedStream) {
    auto ogg = Encode(1, 22050, 1.0);
    if (!ogg) GTEST_SKIP() << "oggenc (Debian package vorbis-tools) is not installed";
    // The cuts lose just the last byte, half the stream, and all but 40 bytes, which ends inside
    // the first Ogg page. Even one missing byte must refuse the whole clip, not return a shorter
    // one.
    for (std::size_t cut : {ogg->size() - 1, ogg->size() / 2, std::size_t{40}}) {
        std::string error;
        std::vector<std::uint8_t> part(ogg->begin(), ogg->begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(AudioClip::Decode(part, "music", error, "Audios/music.ogg")) << cut;
        EXPECT_NE(error.find("'Audios/music.ogg'"), std::string::npos) << error;
        EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    }
}
