/*
 * Reads, stores and applies the parents' choices. Read checks each stored value and falls back to
 * its default, removing what it rejects; Write stores the choices as given. Apply changes no
 * settings: it sets the mixer volumes and overrides the device language, remembering in
 * ReplacedLanguage what to give back when the choice returns to "system".
 */
#include "core/ParentSettings.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "platform/audio/AudioModule.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace dino {

namespace {

// Indexed by GameLanguage in both Write and ReadLanguage, so the order must match the enum: index
// 2 is Chinese, "zh".
constexpr std::string_view kLanguageNames[] = {"system", "en", "zh"};
constexpr const char* kNotAString = "\x01";  // no stored string is this: the key holds a number

void Reject(std::string_view key, const std::string& value, const std::string& expected) {
    Log::Warning("settings: \"" + std::string(key) + "\" is " + value + ", expected " + expected +
                 "; the default is used");
    // With the key gone, the next read takes the default without a warning.
    Settings::DeleteKey(key);
}

// The stored integer if the key holds one that `valid` accepts; otherwise nothing (one warning when
// the key holds something else).
template <class Valid>
std::optional<int> ReadInt(std::string_view key, Valid valid, const std::string& expected) {
    if (!Settings::HasKey(key)) return std::nullopt;
    // The key is known to exist, so getting the INT_MIN fallback back means that it holds no
    // integer.
    const int v = Settings::GetInt(key, INT_MIN);
    if (v != INT_MIN && valid(v)) return v;
    Reject(key, v == INT_MIN ? "\"" + Settings::GetString(key) + "\"" : std::to_string(v), expected);
    return std::nullopt;
}

VolumeLevel ReadVolume(std::string_view key) {
    // The accepted range mirrors the order of VolumeLevel, which makes the cast below valid: 2
    // becomes Medium.
    auto v = ReadInt(
        key, [](int x) { return x >= 0 && x <= 3; }, "0 (off) to 3 (full)");
    return v ? static_cast<VolumeLevel>(*v) : VolumeLevel::Full;
}

GameLanguage ReadLanguage() {
    constexpr std::string_view key = ParentSettings::kLanguageKey;
    if (!Settings::HasKey(key)) return GameLanguage::System;
    const std::string s = Settings::GetString(key, kNotAString);
    for (size_t i = 0; i < std::size(kLanguageNames); ++i)
        if (s == kLanguageNames[i]) return static_cast<GameLanguage>(i);
    Reject(key, s == kNotAString ? std::to_string(Settings::GetInt(key)) : "\"" + s + "\"",
           "\"system\", \"en\" or \"zh\"");
    return GameLanguage::System;
}

// The device's own language while a choice replaces it, and the one the choice put in its place:
// when the device reads otherwise, someone else (a test, the command line) set it since.
struct Replaced {
    SystemLanguage device, chosen;
};
// Empty while no choice is in force. It is held in memory only, so it does not outlast the
// process.
std::optional<Replaced>& ReplacedLanguage() {
    static std::optional<Replaced> replaced;
    return replaced;
}

}  // namespace

ParentChoices ParentSettings::Read() {
    ParentChoices c;
    c.music = ReadVolume(kMusicKey);
    c.effects = ReadVolume(kEffectsKey);
    c.language = ReadLanguage();
    const auto& m = kReminderMinutes;
    auto minutes = ReadInt(
        kReminderKey, [&](int x) { return std::find(m.begin(), m.end(), x) != m.end(); }, "0, 15, 30 or 45");
    c.reminderMinutes = minutes.value_or(0);
    return c;
}

void ParentSettings::Write(const ParentChoices& c) {
    Settings::SetInt(kMusicKey, static_cast<int>(c.music));
    Settings::SetInt(kEffectsKey, static_cast<int>(c.effects));
    Settings::SetString(kLanguageKey, kLanguageNames[static_cast<size_t>(c.language)]);
    Settings::SetInt(kReminderKey, c.reminderMinutes);
}

float ParentSettings::Gain(VolumeLevel level) {
    switch (level) {
        case VolumeLevel::Off:
            return 0;
        case VolumeLevel::Low:
            return 0.25f;
        case VolumeLevel::Medium:
            return 0.5f;
        case VolumeLevel::Full:
            return 1;
    }
    // Reached only by a value outside the enum, which plays at full volume.
    return 1;
}

void ParentSettings::Apply(const ParentChoices& c) {
    // Without an audio module the volumes are skipped, but the language below still takes effect.
    if (AudioModule* audio = AudioModule::Find()) {
        audio->mixer().SetCategoryVolume(AudioCategory::Music, Gain(c.music));
        audio->mixer().SetCategoryVolume(AudioCategory::Effects, Gain(c.effects));
    }
    std::optional<Replaced>& replaced = ReplacedLanguage();
    // True only while the device still reports the language that the last choice put there.
    const bool ours = replaced && Device::systemLanguage() == replaced->chosen;
    if (c.language == GameLanguage::System) {
        // If someone else has set the language since, theirs stays and only the record is dropped.
        if (ours) Device::OverrideLanguage(replaced->device);
        replaced.reset();
        return;
    }
    const SystemLanguage chosen =
        c.language == GameLanguage::Chinese ? SystemLanguage::ChineseSimplified : SystemLanguage::English;
    // Going from English to Chinese on a French device keeps French as the language to restore,
    // not English. If the language was changed from elsewhere in between, that newer one is
    // recorded instead. This must run before the override, which changes what systemLanguage
    // returns.
    replaced = Replaced{ours ? replaced->device : Device::systemLanguage(), chosen};
    Device::OverrideLanguage(chosen);
}

}  // namespace dino
