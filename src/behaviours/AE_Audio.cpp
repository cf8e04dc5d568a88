/*
 * Passes sound cues on to the audio manager, some of them only while the object's sprite is
 * visible. Awake finds the sprite, Seen() tests it, and the gated cues then call their AE_Default
 * counterparts, which do the playing. A cue is dropped quietly when there is no audio manager.
 */
#include "behaviours/AE_Audio.h"

#include <vector>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {

// Split at every single space, as the authored event strings expect: two spaces in a row make an
// empty name (which then warns as a missing clip rather than silently shifting the odds).
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    // Starts with one empty piece, so the result is never empty: "" gives one empty name, "a b"
    // gives two names and "a  b" gives three, the middle one empty.
    std::vector<std::string> pieces(1);
    for (char ch : text) {
        if (ch == ' ')
            pieces.emplace_back();
        else
            pieces.back() += ch;
    }
    return pieces;
}

}  // namespace

void AE_Audio::Awake() {
    m_Sprite = gameObject().GetComponent<SpriteRenderer>();
}

// An object without a SpriteRenderer counts as unseen, so its gated cues never sound.
bool AE_Audio::Seen() const {
    const SpriteRenderer* sprite = m_Sprite.get();
    return sprite && sprite->isVisible();
}

void AE_Audio::AE_DefaultPlayAudio(const std::string& audioName) {
    if (MgrAudio* audio = App::MgrAudio()) audio->Play(audioName, false, 1, 1);
}

void AE_Audio::AE_DefaultMultPlayAudio(const std::string& audioName) {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay(audioName, 1, 1);
}

void AE_Audio::AE_PlayAudio(const std::string& audioName) {
    if (Seen()) AE_DefaultPlayAudio(audioName);
}

void AE_Audio::AE_MultPlayAudio(const std::string& audioName) {
    if (Seen()) AE_DefaultMultPlayAudio(audioName);
}

// Not gated by Seen(): a loop started in view must still end when the stop cue comes off screen.
void AE_Audio::AE_StopAudio(const std::string& audioName) {
    if (MgrAudio* audio = App::MgrAudio()) audio->Stop(audioName);
}

// Not gated either, so a loop whose cue comes off screen is already playing when the object comes
// into view.
void AE_Audio::AE_PlayLoopAudio(const std::string& audioName) {
    if (MgrAudio* audio = App::MgrAudio()) audio->Play(audioName, true, 1, 1);
}

void AE_Audio::AE_PlayRandomAudio(const std::string& audioNames) {
    // Tested before the draw, so an unseen object takes no number from the random source. The play
    // below can then use the ungated cue.
    if (!Seen()) return;
    const std::vector<std::string> names = SplitAtSpaces(audioNames);
    AE_DefaultMultPlayAudio(names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))]);
}

// m_Sprite is registered, but Awake replaces whatever value it was given.
DINO_REGISTER(AE_Audio, Script) {
    t.Field("m_Sprite", &AE_Audio::m_Sprite);
    t.Method("AE_DefaultPlayAudio", &AE_Audio::AE_DefaultPlayAudio);
    t.Method("AE_DefaultMultPlayAudio", &AE_Audio::AE_DefaultMultPlayAudio);
    t.Method("AE_PlayAudio", &AE_Audio::AE_PlayAudio);
    t.Method("AE_MultPlayAudio", &AE_Audio::AE_MultPlayAudio);
    t.Method("AE_StopAudio", &AE_Audio::AE_StopAudio);
    t.Method("AE_PlayLoopAudio", &AE_Audio::AE_PlayLoopAudio);
    t.Method("AE_PlayRandomAudio", &AE_Audio::AE_PlayRandomAudio);
}

}  // namespace dino
