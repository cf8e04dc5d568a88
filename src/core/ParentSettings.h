#pragma once
#include <array>
#include <string_view>

#include "platform/reflect/FieldTypes.h"

namespace dino {

// How loud one kind of sound plays, as the parents' corner offers it.
enum class VolumeLevel { Off, Low, Medium, Full };
DINO_ENUM(VolumeLevel, Off, Low, Medium, Full);

// The language of the game's captions and artwork: the device's, or one chosen by the parents.
enum class GameLanguage { System, English, Chinese };
DINO_ENUM(GameLanguage, System, English, Chinese);

// What the parents chose; the defaults are the game as it plays untouched.
struct ParentChoices {
    VolumeLevel music = VolumeLevel::Full;
    VolumeLevel effects = VolumeLevel::Full;
    GameLanguage language = GameLanguage::System;
    int reminderMinutes = 0;  // play time before the rest screen; 0: no reminder

    bool operator==(const ParentChoices&) const = default;
};

// The parents' choices in the settings store, beside the game's other settings: the volumes as
// 0 (off) to 3 (full), the language as "system", "en" or "zh", the reminder in minutes (0, 15, 30
// or 45). A stored value of the wrong type or out of range reads as the default, with one warning
// naming the key and the value; the bad value is removed, so it is not reported again.
class ParentSettings {
  public:
    static constexpr std::string_view kMusicKey = "ParentMusicVolume";
    static constexpr std::string_view kEffectsKey = "ParentEffectsVolume";
    static constexpr std::string_view kLanguageKey = "ParentLanguage";
    static constexpr std::string_view kReminderKey = "ParentReminderMinutes";
    static constexpr std::array<int, 4> kReminderMinutes = {0, 15, 30, 45};

    static ParentChoices Read();
    // Stores every choice (written through at once, as every setting is).
    static void Write(const ParentChoices& choices);

    // The gain of a level: off 0, low 0.25, medium 0.5, full 1.
    static float Gain(VolumeLevel level);
    // Puts the choices into effect at once: the mixer's music and effects volumes (when there is
    // an audio module) and the language every screen reads (Device::systemLanguage). "System" gives
    // back the language the device had before a choice replaced it.
    static void Apply(const ParentChoices& choices);
};

}  // namespace dino
