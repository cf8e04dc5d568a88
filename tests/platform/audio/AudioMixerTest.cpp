/*
 * Checks the samples the mixer produces, using a silent device that can capture its output. Time
 * moves only when Mix is called, directly or through Frames and Listen, so every result is
 * repeatable. Constant clips show the gain applied to a voice, and ramp clips show which clip
 * position was read. The playback returned by Start must be held for as long as it should sound,
 * because releasing it removes the voice from the mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioFixtures.h"

using namespace dino;
using namespace dino::test;

namespace {

// One ramp step equals one clip frame, so a tolerance of kStep / 4 catches a read position that is
// off by a quarter of a frame.
constexpr float kStep = kRampStep;

// Left channel of interleaved stereo.
float Left(const std::vector<float>& out, std::size_t frame) {
    // at() throws if the capture is shorter than expected, where plain indexing would read past
    // the end.
    return out.at(2 * frame);
}

}  // namespace

TEST(AudioMixer, SilentDeviceConsumesExactlyTheMixedTime) {
    struct Case {
        int rate;
        double delta;
        int frames;
        // The total is frames * delta * rate: 0.013 s at 48000 Hz is 624 frames, and 100 such
        // steps make 62400.
        std::int64_t consumed;
    } cases[] = {
        {48000, 1.0 / 60, 60, 48000}, {44100, 1.0 / 60, 60, 44100}, {48000, 0.013, 100, 62400},
        {22050, 1.0 / 30, 7, 5145},   {48000, 2.5, 1, 120000},  // a stall, mixed in pieces
    };
    for (const auto& c : cases) {
        SilentMixer m(c.rate);
        auto voice = m.Start(ConstantClip("music", 0.1), true);
        m.Frames(c.frames, c.delta);
        EXPECT_EQ(m.device().framesConsumed(), c.consumed) << c.rate << " " << c.delta;
        EXPECT_NEAR(m.mixer.time(), c.frames * c.delta, 1e-9);
    }
}

TEST(AudioMixer, VolumesScaleTheOutput) {
    struct Case {
        // The output is the product of the three gains: 0.5 * 0.5 * 0.5 gives 0.125. The sign of
        // the sample must survive.
        float clip, voice, master, out;
    } cases[] = {
        {0.5f, 1.f, 1.f, 0.5f},    {0.5f, 0.5f, 1.f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.125f},
        {-0.5f, 0.2f, 1.f, -0.1f}, {0.5f, 0.f, 1.f, 0.f},
    };
    for (const auto& c : cases) {
        SilentMixer m;
        m.mixer.SetVolume(c.master);
        auto voice = m.Start(ConstantClip("tone", 1.0, 48000, c.clip));
        // Set after Play but before the first mix, so the very first output sample must already
        // have the new volume.
        voice->SetVolume(c.voice);
        const auto out = m.Listen(0.1);
        ASSERT_EQ(out.size(), 2u * 4800);
        for (float s : out) ASSERT_NEAR(s, c.out, 2 * kStep) << c.clip << " " << c.voice << " " << c.master;
    }
}

TEST(AudioMixer, EachCategoryIsHeardThroughItsOwnVolume) {
    struct Case {
        AudioCategory category;
        // Only the volume of the voice's own category may count: music at 0.5 turns the 0.5 clip
        // into 0.25 whatever the effects volume is.
        float music, effects, out;
    } cases[] = {
        {AudioCategory::Music, 0.5f, 1.f, 0.25f},  {AudioCategory::Music, 0.f, 1.f, 0.f},
        {AudioCategory::Effects, 0.5f, 1.f, 0.5f}, {AudioCategory::Effects, 1.f, 0.2f, 0.1f},
        {AudioCategory::Effects, 1.f, 7.f, 0.5f},  // clamped to full
    };
    for (const auto& c : cases) {
        SilentMixer m;
        m.mixer.SetCategoryVolume(AudioCategory::Music, c.music);
        m.mixer.SetCategoryVolume(AudioCategory::Effects, c.effects);
        auto voice = m.Start(ConstantClip("tone", 1.0, 48000, 0.5f));
        voice->SetCategory(c.category);
        const auto out = m.Listen(0.1);
        ASSERT_FALSE(out.empty());
        for (float s : out)
            ASSERT_NEAR(s, c.out, 2 * kStep)
                << static_cast<int>(c.category) << " " << c.music << " " << c.effects;
    }
}

TEST(AudioMixer, OverlappingVoicesAddAndClampAtFullScale) {
    struct Case {
        int voices;
        // Three voices of -0.25 add up to -0.75 untouched, while 64 voices of 0.9 add up to 57.6
        // and must be held at 1. Wrapping or scaling by the voice count would show here.
        float each, out;
    } cases[] = {{2, 0.25f, 0.5f}, {3, -0.25f, -0.75f}, {64, 0.9f, 1.f}, {64, -0.9f, -1.f}};
    for (const auto& c : cases) {
        SilentMixer m;
        std::vector<std::shared_ptr<AudioPlayback>> voices;
        // The clips run at 44100 Hz on a 48000 Hz device, so they are resampled too. Interpolating
        // between equal values leaves them unchanged.
        for (int i = 0; i < c.voices; ++i)
            voices.push_back(m.Start(ConstantClip("hit", 0.5, 44100, c.each, 2)));
        const auto out = m.Listen(0.2);
        ASSERT_FALSE(out.empty());
        for (float s : out) ASSERT_NEAR(s, c.out, c.voices * kStep) << c.voices << " x " << c.each;
    }
}

TEST(AudioMixer, PitchAndRateResampleByReadingThroughTheClip) {
    // Output frame j reads clip frame j * pitch * clipRate / deviceRate (linear between frames).
    struct Case {
        float pitch;
        int clipRate;
        // For example, a 24000 Hz clip at pitch 1 is read at 1 * 24000 / 48000 = 0.5 for output
        // frame 1, halfway between two clip frames.
        float at1, at3;  // clip frame read at output frames 1 and 3
    } cases[] = {
        {1.f, 48000, 1, 3},       {2.f, 48000, 2, 6}, {0.5f, 48000, 0.5f, 1.5f},
        {1.f, 24000, 0.5f, 1.5f}, {1.f, 96000, 2, 6},
    };
    for (const auto& c : cases) {
        SilentMixer m(48000);
        auto voice = m.Start(RampClip("ramp", 1000, c.clipRate));
        voice->SetPitch(c.pitch);
        // 240 output frames read at most about 480 clip frames, so the 1000-frame ramp does not
        // end during the test.
        const auto out = m.Listen(0.005);
        EXPECT_NEAR(Left(out, 0), 0, kStep / 4) << c.pitch << " " << c.clipRate;
        EXPECT_NEAR(Left(out, 1), c.at1 * kStep, kStep / 4) << c.pitch << " " << c.clipRate;
        EXPECT_NEAR(Left(out, 3), c.at3 * kStep, kStep / 4) << c.pitch << " " << c.clipRate;
    }
}

TEST(AudioMixer, OutputContinuesAcrossFramesAndSetTime) {
    SilentMixer m(48000);
    auto voice = m.Start(RampClip("ramp", 20000));
    m.Frames(1);  // 800 output frames
    auto out = m.Listen(1.0 / 60);
    EXPECT_NEAR(Left(out, 0), 800 * kStep, kStep / 4);
    // The second mix starts at clip frame 800, so its last frame, 799, reads 800 + 799 = 1599. A
    // repeated or skipped frame at the boundary would shift this.
    EXPECT_NEAR(Left(out, 799), 1599 * kStep, kStep / 4);
    voice->SetTime(0.25);
    out = m.Listen(1.0 / 60);
    // 0.25 s at 48000 Hz is clip frame 12000, and the jump must be heard from the first frame of
    // the next mix.
    EXPECT_NEAR(Left(out, 0), 12000 * kStep, kStep / 4);
}

TEST(AudioMixer, OneLongMixSoundsLikeManyShortOnes) {
    // The output may not depend on how time was cut into frames (a stall sounds like steady play).
    auto run = [](const std::vector<double>& deltas) {
        SilentMixer m(44100);
        // Each output frame advances 1.3 * 22050 / 44100 = 0.65 clip frames, so half a second
        // covers almost five turns of the loop. Wraps therefore fall inside mixes and at
        // fractional positions.
        auto voice = m.Start(RampClip("ramp", 3000, 22050), true);
        voice->SetPitch(1.3f);
        m.device().SetCapture(true);
        for (double d : deltas) m.mixer.Mix(d);
        return m.device().TakeCaptured();
    };
    const auto once = run({0.5});
    const auto many = run(std::vector<double>(30, 1.0 / 60));
    // These add up to 0.5 s, but 0.0001 s is only 4.41 output frames. The fraction must be carried
    // to the next mix, or the total length would differ.
    const auto uneven = run({0.1, 0.0001, 0.2, 0.0333, 0.1666});
    // Three silent runs would also be equal, so make sure the ramp was really heard.
    ASSERT_GT(*std::max_element(once.begin(), once.end()), 0.05f);
    ASSERT_EQ(once.size(), many.size());
    ASSERT_EQ(once.size(), uneven.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        ASSERT_NEAR(once[i], many[i], 1e-5) << i;
        ASSERT_NEAR(once[i], uneven[i], 1e-5) << i;
    }
}

TEST(AudioMixer, OneShotFallsSilentAfterItsEndWithinTheFrame) {
    SilentMixer m(48000);
    auto voice = m.Start(ConstantClip("blip", 0.01, 48000, 0.5f));  // 480 frames
    const auto out = m.Listen(1.0 / 60);
    EXPECT_NEAR(Left(out, 479), 0.5f, kStep);
    // The clip fills frames 0 to 479 of the 800 mixed. After that the output must be exactly zero,
    // with no held or interpolated last sample.
    EXPECT_EQ(Left(out, 480), 0.f);
    EXPECT_EQ(Left(out, 799), 0.f);
}

TEST(AudioMixer, ReleasingAPlaybackRemovesItsVoice) {
    SilentMixer m;
    auto kept = m.Start(ConstantClip("a", 1.0, 48000, 0.25f));
    auto dropped = m.Start(ConstantClip("b", 1.0, 48000, 0.5f));
    EXPECT_EQ(m.mixer.voiceCount(), 2);
    // This drops the last reference. The voice count must fall at once, without waiting for a mix.
    dropped.reset();
    EXPECT_EQ(m.mixer.voiceCount(), 1);
    const auto out = m.Listen(0.05);
    for (float s : out) ASSERT_NEAR(s, 0.25f, kStep);
    kept.reset();
    EXPECT_EQ(m.mixer.voiceCount(), 0);
    const auto silence = m.Listen(0.05);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0; }));
}

TEST(AudioMixer, RecordsStartedClipsOnItsUnscaledClock) {
    SilentMixer m;
    auto jingle = m.Start(ConstantClip("splash_jingle", 2.0));
    m.Frames(30);
    auto tap = m.Start(ConstantClip("touch_blinking", 0.2));
    m.Frames(30);
    jingle->Pause();
    jingle->UnPause();  // resuming is not a start
    tap->Play();        // a restart is

    // Both bounds used here matter: a start at exactly the given time is included, and starts come
    // back in the order they happened. Thirty frames put the second start at 0.5 s and the restart
    // at 1.0 s.
    const auto all = m.mixer.StartedSince(0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "splash_jingle");
    EXPECT_NEAR(all[0].time, 0.0, 1e-9);
    EXPECT_EQ(all[1].name, "touch_blinking");
    EXPECT_NEAR(all[1].time, 0.5, 1e-9);
    EXPECT_NEAR(all[2].time, 1.0, 1e-9);
    EXPECT_EQ(m.mixer.StartedSince(0.75).size(), 1u);
    EXPECT_TRUE(m.mixer.StartedSince(1.5).empty());

    m.mixer.ClearStarted();
    EXPECT_TRUE(m.mixer.StartedSince(0).empty());
    // A voice outliving its mixer keeps working.
    auto orphan = std::make_unique<SilentMixer>();
    // Once the mixer is gone, Play must change only the playback's own state and not reach for the
    // mixer to record the start.
    auto voice = orphan->Start(ConstantClip("late", 1.0));
    orphan.reset();
    voice->Play();
    EXPECT_TRUE(voice->isPlaying());
}
