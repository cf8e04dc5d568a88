/*
 * Checks the play, pause, stop and seek rules of a single AudioPlayback. Its position advances
 * only when the mixer mixes, so the tests count frames of 1/60 s and look at the state just before
 * and just after a change is due. The position is measured in seconds of the clip, which differs
 * from elapsed time when the pitch is not 1.
 */
#include <gtest/gtest.h>

#include "AudioFixtures.h"

using namespace dino;
using namespace dino::test;

TEST(AudioPlayback, OneShotStopsExactlyWhenItsLengthOverPitchHasPassed) {
    // Frames of 1/60 s until the end: 0.5 s of clip at pitch p lasts 0.5 / p seconds.
    struct Case {
        float pitch;
        int clipRate, deviceRate;
        // The count is 0.5 / pitch * 60, so pitch 1.5 gives 20 frames. Neither the clip rate nor
        // the device rate may change it.
        int frames;
    } cases[] = {
        {1.f, 48000, 48000, 30},  {1.f, 22050, 48000, 30},  {2.f, 44100, 48000, 15},
        {0.5f, 44100, 44100, 60}, {1.5f, 32000, 48000, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " clip rate " << c.clipRate);
        SilentMixer m(c.deviceRate);
        auto voice = m.mixer.CreatePlayback();
        voice->SetClip(ConstantClip("blip", 0.5, c.clipRate));
        voice->SetPitch(c.pitch);
        voice->Play();
        // Stop one frame short of the end, so that ending a frame early fails as surely as ending
        // late.
        m.Frames(c.frames - 1);
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_NEAR(voice->time(), (c.frames - 1) / 60.0 * c.pitch, 1e-6);
        m.Frames(1);
        EXPECT_FALSE(voice->isPlaying());
        // Reaching the end by itself also rewinds, just as Stop does.
        EXPECT_EQ(voice->time(), 0);
    }
}

TEST(AudioPlayback, LoopWrapsAndKeepsPlaying) {
    SilentMixer m;
    auto voice = m.Start(ConstantClip("music", 0.5), true);
    m.Frames(75);  // 1.25 s: two and a half turns
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.25, 1e-6);
    // Turning the loop off lets the current turn finish: 0.25 s is left, which is 15 frames.
    voice->SetLoop(false);
    m.Frames(15);
    EXPECT_FALSE(voice->isPlaying());
}

TEST(AudioPlayback, PauseHoldsThePositionUntilUnPaused) {
    SilentMixer m;
    auto voice = m.Start(ConstantClip("song", 1.0));
    m.Frames(15);
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->isPaused());
    // Two seconds, twice the clip's length, so a pause that still used up time would end the clip.
    m.Frames(120);
    EXPECT_NEAR(voice->time(), 0.25, 1e-6);
    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());
    // 0.75 s remains, or 45 frames: still playing after 44 and finished on the next.
    m.Frames(44);
    EXPECT_TRUE(voice->isPlaying());
    m.Frames(1);
    EXPECT_FALSE(voice->isPlaying());
}

TEST(AudioPlayback, SetTimeMovesThePositionAndShortensWhatIsLeft) {
    SilentMixer m;
    auto voice = m.mixer.CreatePlayback();
    voice->SetClip(ConstantClip("song", 1.0));
    voice->SetTime(0.75);  // while stopped: the next Play starts here
    voice->Play();
    EXPECT_NEAR(voice->time(), 0.75, 1e-9);
    // Starting at 0.75 s leaves 15 frames, so 14 keep it playing.
    m.Frames(14);
    EXPECT_TRUE(voice->isPlaying());
    voice->SetTime(0.5);  // while playing: a jump back
    // The jump back to 0.5 s leaves 30 frames, counted from the jump and not from the original
    // start.
    m.Frames(29);
    EXPECT_TRUE(voice->isPlaying());
    m.Frames(1);
    EXPECT_FALSE(voice->isPlaying());

    struct Case {
        // Positions are held between 0 and the clip's length, here 1 s, also while the voice is
        // stopped.
        double set, read;
    } clamps[] = {{-1, 0}, {0.3, 0.3}, {5, 1.0}};
    for (const auto& c : clamps) {
        voice->SetTime(c.set);
        EXPECT_NEAR(voice->time(), c.read, 1e-9) << c.set;
    }
}

TEST(AudioPlayback, PlayRestartsAndStopRewinds) {
    SilentMixer m;
    auto voice = m.Start(ConstantClip("song", 1.0));
    m.Frames(30);
    voice->Play();
    EXPECT_EQ(voice->time(), 0);
    m.Frames(30);
    voice->Pause();
    voice->Play();  // a paused source restarts too; UnPause is what resumes
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0);
    m.Frames(30);
    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0);
    voice->UnPause();  // nothing to resume
    EXPECT_FALSE(voice->isPlaying());
}

TEST(AudioPlayback, NothingStartsWithoutAClipAndChangingTheClipStops) {
    SilentMixer m;
    auto voice = m.mixer.CreatePlayback();
    voice->Play();
    EXPECT_FALSE(voice->isPlaying());
    // A clip without a single frame counts as nothing to play, so Play must not leave the voice
    // marked as playing.
    voice->SetClip(ConstantClip("empty", 0.0));
    voice->Play();
    EXPECT_FALSE(voice->isPlaying());
    voice->SetClip(ConstantClip("song", 1.0));
    voice->Play();
    m.Frames(10);
    voice->SetClip(ConstantClip("other", 1.0));
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0);
}

TEST(AudioPlayback, VolumeAndPitchAreClamped) {
    SilentMixer m;
    auto voice = m.mixer.CreatePlayback();
    struct Case {
        // Volume is held to 0 through 1 and pitch to 0 through 8. A negative pitch becomes 0, so
        // clips do not play backwards.
        float set, volume, pitch;
    } cases[] = {{-1.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, {3.f, 1.f, 3.f}, {20.f, 1.f, 8.f}};
    for (const auto& c : cases) {
        voice->SetVolume(c.set);
        voice->SetPitch(c.set);
        EXPECT_EQ(voice->volume(), c.volume) << c.set;
        EXPECT_EQ(voice->pitch(), c.pitch) << c.set;
    }
}
