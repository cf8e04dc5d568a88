#pragma once
#include <string_view>

#include "platform/object/Script.h"

namespace dino {

struct SoundCue;

// Sound cues called by name from animation events at key frames (load animation objects, the logo,
// the entry animations). Stateless: each cue plays fixed clips through MgrAudio. The cues are the
// rows of kSoundCues (behaviours/SoundCues.h); the registration makes one by-name method of each,
// taking a number where the rows give one.
class EnterAndExitAudio : public Script {
    DINO_COMPONENT(EnterAndExitAudio)
  public:
    static void Fire(const SoundCue& cue);
    // The row of the numbered cue `name` for `n`; nothing for a number it has no row for.
    static void FireNumbered(std::string_view name, int n);
};

}  // namespace dino
