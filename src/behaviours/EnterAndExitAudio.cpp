#include "behaviours/EnterAndExitAudio.h"

#include <functional>

#include "behaviours/SoundCues.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/reflect/Registry.h"

namespace dino {

void EnterAndExitAudio::Fire(const SoundCue& cue) {
    // The draw comes first, sound or no sound, so the random sequence does not depend on the mixer.
    const size_t n = cue.clipCount();
    const char* clip = n == 1 ? cue.clips[0] : cue.clips[Random::Range(0, static_cast<int>(n))];
    MgrAudio* audio = App::MgrAudio();
    if (!audio) return;
    if (cue.stopsFirst && audio->IsPlaying(cue.stopsFirst)) audio->Stop(cue.stopsFirst);
    AudioSource* s = cue.way == CueWay::Play ? audio->Play(clip, false, 1, 1) : audio->MultPlay(clip, 1, 1);
    if (s && cue.startAt > 0) s->setTime(cue.startAt);
}

void EnterAndExitAudio::FireNumbered(std::string_view name, int n) {
    for (const SoundCue& cue : kSoundCues)
        if (cue.number == n && name == cue.name) return Fire(cue);
}

DINO_REGISTER(EnterAndExitAudio, Script) {
    using Self = EnterAndExitAudio;
    for (const SoundCue& cue : kSoundCues) {
        if (!cue.number) {
            t.Method(cue.name, std::function<void(Self&)>([&cue](Self&) { Fire(cue); }));
        } else if (!t.HasMethod(cue.name)) {  // one method for all the rows of a numbered cue
            std::string_view name = cue.name;
            t.Method(cue.name,
                     std::function<void(Self&, int)>([name](Self&, int n) { FireNumbered(name, n); }));
        }
    }
}

}  // namespace dino
