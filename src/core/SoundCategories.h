#pragma once
#include <string_view>

#include "platform/audio/AudioCategory.h"

namespace dino {

// The one table of which clips are music: the title page's and the island selection's loops and
// each island's own music. Every other clip the game plays is an effect. MgrAudio gives each sound it
// starts the category of its clip, so the player's music and effects volumes apply to it.
AudioCategory SoundCategoryOf(std::string_view clipName);

}  // namespace dino
