#include "core/SoundCategories.h"

#include <algorithm>
#include <array>

namespace dino {

namespace {
// Clip names as in assets/sounds/required_clips.txt. The song the dinosaur sings while basking is
// its voice, not the island's music: an effect.
constexpr std::array<std::string_view, 5> kMusic = {
    "amusement-park_loop1",  // the title page
    "amusement-park_loop2",  // the island selection
    "nature_forest_loop",    // the first island
    "small-stream_loop",     // the second island
    "lake_bg_loop",          // the third island
};
}  // namespace

AudioCategory SoundCategoryOf(std::string_view clipName) {
    return std::find(kMusic.begin(), kMusic.end(), clipName) != kMusic.end() ? AudioCategory::Music
                                                                             : AudioCategory::Effects;
}

}  // namespace dino
