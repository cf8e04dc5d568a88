/*
 * Checks how the parents' choices of music and effects volume, language and play-time reminder are
 * stored, read back and put into effect. The path runs from the settings store through
 * ParentSettings to the audio mixer, the device language and the PlayTimer. Store, mixer and
 * language are shared state, so the fixture opens a scratch store and fixes the language to
 * English before a test, and undoes both the choices and the language afterwards. Tests that play
 * sounds or use the timer first ask for App::MgrAudio(), because the core applies the stored
 * choices as it starts and would otherwise overwrite what the test sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreFixture.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/ParentSettings.h"
#include "core/PlayTimer.h"
#include "core/SoundCategories.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"

namespace dino::test {
namespace {

class ParentSettingsTest : public CoreTest {
  protected:
    void SetUp() override {
        Start("Resource", scratch.path());
        Device::OverrideLanguage(SystemLanguage::English);
    }
    void TearDown() override {
        // Undo the choices first and drop the override second: applying the defaults may itself
        // touch the language, and clearing it afterwards leaves no override for the next test.
        ParentSettings::Apply({});
        Device::OverrideLanguage(std::nullopt);
        CoreTest::TearDown();
    }
    AudioMixer& mixer() { return AudioModule::Find()->mixer(); }
};

TEST_F(ParentSettingsTest, BadStoredValuesReadAsTheDefaultWithOneWarningEach) {
    // Two kinds of bad value: the right type with a number or word that is not on offer (4, -1,
    // 20, "fr"), and the wrong type, such as the text "15" for the reminder or the number 1 for
    // the language. Text is quoted in the warning and numbers are not, which tells "15" from 15.
    struct Case {
        std::string_view key;
        std::function<void()> store;
        std::string shown;  // the bad value as the warning quotes it
    } cases[] = {
        {ParentSettings::kMusicKey, [] { Settings::SetInt(ParentSettings::kMusicKey, 4); }, "4"},
        {ParentSettings::kMusicKey, [] { Settings::SetInt(ParentSettings::kMusicKey, -1); }, "-1"},
        {ParentSettings::kEffectsKey, [] { Settings::SetString(ParentSettings::kEffectsKey, "loud"); },
         "\"loud\""},
        {ParentSettings::kLanguageKey, [] { Settings::SetString(ParentSettings::kLanguageKey, "fr"); },
         "\"fr\""},
        {ParentSettings::kLanguageKey, [] { Settings::SetInt(ParentSettings::kLanguageKey, 1); }, "1"},
        {ParentSettings::kReminderKey, [] { Settings::SetInt(ParentSettings::kReminderKey, 20); }, "20"},
        {ParentSettings::kReminderKey, [] { Settings::SetString(ParentSettings::kReminderKey, "15"); },
         "\"15\""},
    };
    for (const auto& c : cases) {
        // Leaves the bad value as the only entry, so a result other than the defaults can only
        // come from it.
        Settings::DeleteAll();
        c.store();
        const std::string warning = "\"" + std::string(c.key) + "\" is " + c.shown;
        // Compared as a difference, so lines logged earlier in the test do not matter.
        const int before = log.Count(LogLevel::Warning, warning);
        EXPECT_EQ(ParentSettings::Read(), ParentChoices{}) << warning;
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), before + 1) << warning;
        // Read removes the key it rejects. That is why the second read finds nothing to complain
        // about and the count stays at before + 1.
        EXPECT_FALSE(Settings::HasKey(c.key)) << warning;
        EXPECT_EQ(ParentSettings::Read(), ParentChoices{}) << warning;
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), before + 1) << warning << ": warned again";
    }
}

TEST_F(ParentSettingsTest, ChoicesSurviveReopeningTheStore) {
    const ParentChoices chosen{VolumeLevel::Low, VolumeLevel::Off, GameLanguage::Chinese, 45};
    ParentSettings::Write(chosen);
    // Closing and opening again at the same path makes the values come from what was saved, not
    // from memory.
    Settings::Close();
    Settings::Open(scratch.path());
    EXPECT_EQ(ParentSettings::Read(), chosen);
    // Pins the stored form, Chinese as "zh" and Low as 1. Changing it would give choices that are
    // already saved another meaning or turn them into bad values.
    EXPECT_EQ(Settings::GetString(ParentSettings::kLanguageKey), "zh");
    EXPECT_EQ(Settings::GetInt(ParentSettings::kMusicKey), 1);
}

TEST_F(ParentSettingsTest, ApplySetsTheCategoryVolumesAndTheLanguage) {
    // The cases run in order without a reset, so each must fully replace the one before. The last
    // relies on this: it follows a Chinese case and must bring back the English set in SetUp.
    struct Case {
        ParentChoices choices;
        float music, effects;
        SystemLanguage language;
    } cases[] = {
        {{VolumeLevel::Low, VolumeLevel::Off, GameLanguage::Chinese, 0},
         0.25f,
         0.f,
         SystemLanguage::ChineseSimplified},
        {{VolumeLevel::Medium, VolumeLevel::Full, GameLanguage::English, 0},
         0.5f,
         1.f,
         SystemLanguage::English},
        {{VolumeLevel::Off, VolumeLevel::Low, GameLanguage::Chinese, 0},
         0.f,
         0.25f,
         SystemLanguage::ChineseSimplified},
        // Back to the device's own language (English here), whatever was chosen before.
        {{VolumeLevel::Full, VolumeLevel::Medium, GameLanguage::System, 0},
         1.f,
         0.5f,
         SystemLanguage::English},
    };
    for (const auto& c : cases) {
        ParentSettings::Apply(c.choices);
        EXPECT_FLOAT_EQ(mixer().categoryVolume(AudioCategory::Music), c.music);
        EXPECT_FLOAT_EQ(mixer().categoryVolume(AudioCategory::Effects), c.effects);
        EXPECT_EQ(Device::systemLanguage(), c.language);
    }
}

TEST_F(ParentSettingsTest, TheSystemChoiceLeavesALanguageSetSinceAlone) {
    ParentSettings::Apply({.language = GameLanguage::English});
    Device::OverrideLanguage(SystemLanguage::ChineseTraditional);  // the device changed meanwhile
    // The default choices leave the language to the system. Apply may only take back a language it
    // set itself; the current one is no longer the English it applied, so restoring blindly would
    // lose the device's change.
    ParentSettings::Apply({});
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST_F(ParentSettingsTest, MusicClipsPlayAsMusicAndEverythingElseAsEffects) {
    // The "_loop" ending alone does not make a clip music: the singing and walking loops are
    // effects and must follow the effects volume.
    struct Case {
        const char* clip;
        AudioCategory category;
    } cases[] = {
        {"amusement-park_loop1", AudioCategory::Music}, {"amusement-park_loop2", AudioCategory::Music},
        {"nature_forest_loop", AudioCategory::Music},   {"small-stream_loop", AudioCategory::Music},
        {"lake_bg_loop", AudioCategory::Music},         {"cartoon_singing_loop", AudioCategory::Effects},
        {"play_press", AudioCategory::Effects},         {"dino_walking_loop", AudioCategory::Effects}};
    for (const auto& c : cases) EXPECT_EQ(SoundCategoryOf(c.clip), c.category) << c.clip;

    resources.Write("Audios/lake_bg_loop.wav", MakeWav(1.0));
    ASSERT_NE(App::MgrAudio(), nullptr);  // the core's start applies the stored choices: before ours
    ParentSettings::Apply({.music = VolumeLevel::Low, .effects = VolumeLevel::Medium});
    AudioSource* music = App::MgrAudio()->Play("lake_bg_loop", true, 0.8f, 1);
    AudioSource* effect = App::MgrAudio()->Play("ding", false, 0.8f, 1);
    ASSERT_TRUE(music && effect);
    EXPECT_EQ(music->category, AudioCategory::Music);
    EXPECT_EQ(effect->category, AudioCategory::Effects);
    // The audible volume is the clip's own volume times its category's: 0.8 x 0.25 = 0.2 for Low
    // music, 0.8 x 0.5 = 0.4 for Medium effects.
    EXPECT_NEAR(music->audibleVolume(), 0.2f, 1e-6);
    EXPECT_NEAR(effect->audibleVolume(), 0.4f, 1e-6);
}

TEST_F(ParentSettingsTest, TheStoredChoicesTakeEffectWhenTheCoreStarts) {
    ParentSettings::Write({VolumeLevel::Off, VolumeLevel::Low, GameLanguage::Chinese, 30});
    // A second start on the same store, since the one in SetUp ran before these choices were
    // written.
    Start("Resource", scratch.path());
    ASSERT_NE(App::MgrAudio(), nullptr);
    ASSERT_NE(PlayTimer::Current(), nullptr);
    EXPECT_EQ(PlayTimer::Current()->m_Minutes, 30);
    EXPECT_FLOAT_EQ(mixer().categoryVolume(AudioCategory::Music), 0.f);
    EXPECT_FLOAT_EQ(mixer().categoryVolume(AudioCategory::Effects), 0.25f);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseSimplified);
}

TEST_F(ParentSettingsTest, TheReminderAsksForTheRestScreenOnceItsTimeIsPlayed) {
    // Shortens the limit to 2 s so that the test need not step through whole minutes.
    ASSERT_TRUE(App::ApplyOverrides({"--reminder-seconds", "2"}));
    ASSERT_NE(App::MgrAudio(), nullptr);
    PlayTimer& timer = *PlayTimer::Current();
    timer.Restart(0);
    game->StepSeconds(3);
    EXPECT_FALSE(timer.m_Resting);  // no reminder chosen
    // Time from before the restart does not count: 1.5 s later the 2 s limit is not reached, and
    // at 2.5 s it is.
    timer.Restart(15);
    game->StepSeconds(1.5f);
    EXPECT_FALSE(timer.m_Resting);
    game->StepSeconds(1);
    EXPECT_TRUE(timer.m_Resting);
    // The message gives the minutes chosen, not the overridden seconds, and appears once.
    EXPECT_EQ(log.Count(LogLevel::Info, "15 minutes played, time to rest"), 1);
    timer.Rested();
    EXPECT_FALSE(timer.m_Resting);
    EXPECT_FLOAT_EQ(timer.m_Played, 0);
}

TEST_F(ParentSettingsTest, ABadReminderOverrideIsRefusedByName) {
    // Zero, a negative number, a word and a number with a trailing letter: the whole text must be
    // a positive number.
    for (const char* value : {"0", "-3", "soon", "2s"}) {
        EXPECT_FALSE(App::ApplyOverrides({"--reminder-seconds", value})) << value;
        EXPECT_GE(
            log.Count(LogLevel::Warning, std::string("--reminder-seconds: expected a positive number of "
                                                     "seconds, not \"") +
                                             value),
            1);
    }
    EXPECT_FALSE(App::ApplyOverrides({"--reminder-seconds"}));
    ASSERT_NE(App::MgrAudio(), nullptr);
    PlayTimer::Current()->Restart(15);
    // A refused override leaves the limit alone, so 15 minutes are still 900 s.
    EXPECT_FLOAT_EQ(PlayTimer::Current()->limitSeconds(), 15 * 60);
}

}  // namespace
}  // namespace dino::test
