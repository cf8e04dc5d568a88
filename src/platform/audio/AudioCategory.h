#pragma once
#include "platform/reflect/FieldTypes.h"

namespace dino {

// What a sound is to the listener, for the volume a player gives each kind: the music of the title,
// the island selection and the islands, and every other sound (presses, voices, footsteps, props).
enum class AudioCategory { Effects, Music };
DINO_ENUM(AudioCategory, Effects, Music);

inline constexpr int kAudioCategoryCount = 2;

}  // namespace dino
