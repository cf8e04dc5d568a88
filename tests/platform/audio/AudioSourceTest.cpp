/*
 * Runs AudioSource components inside a headless engine whose audio module mixes into a silent
 * device. A source holds plain fields such as clip, volume and pitch, and running an engine frame
 * carries changes in them to its voice and mixes that frame's time. The tests read the result from
 * the source, the mixer's record of starts or the captured output. They also cover what the scene
 * does to a source: enabling, deactivating, destroying and pausing the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

using namespace dino;
using namespace dino::test;

namespace {

// A headless engine with audio on a silent device, 1/60 s frames.
class AudioSourceTest : public testing::Test {
  protected:
    // The raw device pointer is kept because ownership passes to the module, and the tests still
    // need the device for capturing and counting frames.
    AudioSourceTest()
        : device_(new SilentAudioDevice(48000)),
          audio(engine.AddModule(std::make_unique<AudioModule>(std::unique_ptr<AudioDevice>(device_)))) {}

    // The object owns the component, so the returned pointer is good only until the source or its
    // object is destroyed.
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip,
                            bool playOnAwake = false) {
        auto* obj = SceneObject::Create(name);
        auto source = std::make_unique<AudioSource>();
        source->clip = std::move(clip);
        source->playOnAwake = playOnAwake;  // before attaching: an active object enables it at once
        return static_cast<AudioSource*>(obj->AddComponent(std::move(source)));
    }
    // Names in the order the clips started, with one entry per start, so a restarted clip appears
    // twice.
    std::vector<std::string> StartedNames(double since = 0) {
        std::vector<std::string> names;
        for (auto& s : audio.mixer().StartedSince(since)) names.push_back(s.name);
        return names;
    }

    // Must be declared before device_ and audio: members are built in declaration order, and audio
    // is made from both of the others.
    Engine engine;

  private:
    SilentAudioDevice* device_;  // owned by the mixer

  protected:
    AudioModule& audio;
    SilentAudioDevice& device() { return *device_; }
};

}  // namespace

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthOfUnscaledTime) {
    Time::setTimeScale(0);  // a paused game still hears its sounds end
    auto* source = MakeSource("Audio:touch_blinking", ConstantClip("touch_blinking", 0.5));
    source->Play();  // at unscaled time 0: the clip ends in the frame that reaches 0.5 s
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    // The position is 29/60 s although the time scale is 0, so playback follows unscaled time.
    EXPECT_NEAR(source->time(), 29.0 / 60, 1e-4);
    engine.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(audio.mixer().time(), Clock::current->unscaledTime, 1e-9);
}

TEST_F(AudioSourceTest, FieldsSetWhilePlayingReachTheVoice) {
    auto* source = MakeSource("music", ConstantClip("music", 1.0, 48000, 0.5f));
    source->loop = true;
    source->Play();
    engine.RunFrames(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);  // 1.5 s into a 1 s loop

    // Plain assignments with no call to the voice, so they can only take effect when the engine
    // runs its next frame.
    source->pitch = 2;
    source->volume = 0.5f;
    device().SetCapture(true);
    engine.RunFrames(2);
    const auto out = device().TakeCaptured();
    ASSERT_FALSE(out.empty());
    // The 0.5 clip at volume 0.5 gives 0.25. The last captured sample is used, as it was mixed
    // after the change.
    EXPECT_NEAR(out.back(), 0.25f, 1e-6);
    // Two frames at pitch 2 move the position by 2 / 60 * 2, about 0.067 s of the clip.
    EXPECT_NEAR(source->time(), 0.5 + 2.0 / 60 * 2, 1e-4);

    source->clip = ConstantClip("other", 1.0);
    engine.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());  // a new clip stops the source
}

TEST_F(AudioSourceTest, CategoryReachesTheVoiceAndItsVolumeIsHeard) {
    auto* source = MakeSource("music", ConstantClip("music", 1.0, 48000, 0.5f));
    source->loop = true;
    source->volume = 0.5f;
    source->category = AudioCategory::Music;
    audio.mixer().SetCategoryVolume(AudioCategory::Music, 0.5f);
    // Effects are muted, so the sound would vanish if the music category failed to reach the
    // voice.
    audio.mixer().SetCategoryVolume(AudioCategory::Effects, 0.f);
    source->Play();
    device().SetCapture(true);
    engine.RunFrames(2);
    const auto out = device().TakeCaptured();
    ASSERT_FALSE(out.empty());
    // Clip 0.5, source volume 0.5 and music volume 0.5 multiply to 0.125. audibleVolume leaves out
    // the clip's own level and so gives 0.25.
    EXPECT_NEAR(out.back(), 0.125f, 1e-6);
    EXPECT_NEAR(source->audibleVolume(), 0.25f, 1e-6);

    source->category = AudioCategory::Effects;
    engine.RunFrames(1);
    // Capturing is still on, and the last sample comes from the frame run after the category
    // changed.
    EXPECT_NEAR(device().TakeCaptured().back(), 0.f, 1e-6);
    EXPECT_NEAR(source->audibleVolume(), 0.f, 1e-6);
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndSetTime) {
    auto* source = MakeSource("song", ConstantClip("song", 1.0));
    source->Play();
    engine.RunFrames(15);
    source->Pause();
    engine.RunFrames(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-4);
    source->UnPause();
    // Seeking to 0.75 s leaves 15 frames of the 1 s clip, hence the check after 14 and again after
    // one more.
    source->setTime(0.75f);
    engine.RunFrames(14);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    engine.RunFrames(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDeactivationStops) {
    auto* source = MakeSource("ambience", ConstantClip("ambience", 5.0), true);
    // No frame has run yet: attaching to an active object enables the source, and that alone
    // starts it.
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(10);

    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);  // enabled again: plays again from the start
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    // Disables the component while its object stays active, which must stop the sound just as
    // deactivating the object does.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // One start from creation and one from reactivation. Stopping a source records nothing.
    EXPECT_EQ(StartedNames(), (std::vector<std::string>{"ambience", "ambience"}));

    auto* silent = MakeSource("no clip", nullptr, true);
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayWithAWarning) {
    std::vector<std::string> warnings;
    const int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.message);
    });
    auto* source = MakeSource("Audio Root", ConstantClip("jump", 1.0));
    source->gameObject().SetActive(false);
    source->Play();
    // The listener refers to the local vector, so it is removed before the assertions, which may
    // leave the test early.
    Log::RemoveListener(id);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    // The warning must name the scene object, so that the source can be found in the scene.
    EXPECT_NE(warnings[0].find("Audio Root"), std::string::npos) << warnings[0];
    EXPECT_TRUE(StartedNames().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectOrTheSourceRemovesItsVoice) {
    auto* a = MakeSource("Audio:a", ConstantClip("a", 1.0), true);
    auto* b = MakeSource("Audio:b", ConstantClip("b", 1.0), true);
    engine.RunFrames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 2);

    Destroy(&a->gameObject());
    // The voice count is read after a frame has run, so the test does not require Destroy to take
    // effect at once.
    engine.RunFrames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 1);
    Destroy(b);  // the component alone, its object stays
    engine.RunFrames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 0);
    EXPECT_TRUE(SceneObject::Find("Audio:b"));

    device().SetCapture(true);
    engine.RunFrames(1);
    const auto out = device().TakeCaptured();
    ASSERT_FALSE(out.empty());
    // Objects that are gone must also be silent: the device still receives samples, but all of
    // them are zero.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; }));
}

TEST_F(AudioSourceTest, StartRecordReadsInTheEnginesUnscaledTime) {
    engine.RunFrames(30);
    const double before = Clock::current->unscaledTime;
    MakeSource("Audio:splash", ConstantClip("splash_jingle", 1.0))->Play();
    engine.RunFrames(30);
    // The start happens at exactly this time, so the lower bound has to be inclusive for it to be
    // found.
    const auto started = audio.mixer().StartedSince(before);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].name, "splash_jingle");
    EXPECT_NEAR(started[0].time, before, 1e-9);
}

TEST_F(AudioSourceTest, IsRegisteredForDataFilesWithItsFieldsAndMethods) {
    const TypeInfo* type = Registry::Find("AudioSource");
    ASSERT_TRUE(type);
    const FieldInfo* clipField = type->FindField("clip");
    ASSERT_TRUE(clipField);
    // The clip field must be stored as a reference to an asset, unlike the plain values set from
    // JSON below.
    EXPECT_EQ(clipField->codec->kind(), FieldKind::AssetRef);

    auto* obj = SceneObject::Create("Audio:music");
    // The component is made through its registered type, as data files need. The cast holds
    // because the type was looked up as AudioSource.
    auto* source = static_cast<AudioSource*>(obj->AddComponent(type->Create()));
    struct Case {
        // The values are JSON text, so the category is a quoted name and not a number.
        const char *field, *json;
    } cases[] = {{"loop", "true"},
                 {"volume", "0.25"},
                 {"pitch", "1.5"},
                 {"playOnAwake", "false"},
                 {"category", "\"Music\""}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(SetFieldJson(*source, c.field, c.json, &error)) << c.field << ": " << error;
    }
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.25f);
    EXPECT_EQ(source->pitch, 1.5f);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(source->category, AudioCategory::Music);

    source->clip = ConstantClip("music", 1.0);
    // Methods are called by name here, which shows that Play and Stop are registered and act on
    // the real component.
    EXPECT_TRUE(CallMethod(*source, "Play"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(CallMethod(*source, "Stop"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AGamePausedInTheBackgroundMixesNothingAndResumesWhereItStopped) {
    auto* music = MakeSource("music", ConstantClip("music", 2.0, 48000, 0.5f));
    music->loop = true;
    music->Play();
    auto* effect = MakeSource("Audio:touch_blinking", ConstantClip("touch_blinking", 0.5));
    effect->Play();
    engine.RunFrames(15);  // 0.25 s in
    // The device's frame count is the strictest check of a pause: even mixed silence would raise
    // it.
    const std::int64_t consumed = device().framesConsumed();

    engine.SetPaused(true);
    engine.RunFrames(120);  // two seconds away
    EXPECT_EQ(device().framesConsumed(), consumed) << "nothing reaches the card while paused";
    EXPECT_NEAR(music->time(), 0.25, 1e-4);
    EXPECT_TRUE(effect->isPlaying()) << "a short sound must not run out while nobody hears it";

    engine.SetPaused(false);
    engine.RunFrames(1);
    EXPECT_NEAR(music->time(), 0.25 + 1.0 / 60, 1e-4);
    // The engine's unscaled time keeps running through the 120 paused frames, so the mixer's clock
    // falls 2 s behind it. Start times recorded after a pause are therefore not engine times.
    EXPECT_NEAR(audio.mixer().time(), Clock::current->unscaledTime - 2.0, 1e-6)
        << "the mixer's clock leaves out the time paused";
    // 15 frames before the pause plus 1 and 13 after it make 29, one short of the effect's 30.
    engine.RunFrames(13);  // 29 frames of play
    EXPECT_TRUE(effect->isPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(effect->isPlaying()) << "the effect ends after its own 0.5 s of play";
}
