/*
 * Drives the volume of one looped clip from whether a marker object is on screen. Start hooks two
 * callbacks that only set flags; FixedUpdate reads the flags and lets Swell or Fade move the
 * shared ramp by one physics step. Both clear the flags on reaching their end, so a settled volume
 * costs nothing until the marker's visibility changes again.
 */
#include "interactions/group3/Rain.h"

#include <algorithm>

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void Rain::Start() {
    if (!_Visible) {
        Log::Warning("Rain on '" + gameObject().path() + "': _Visible is not set; the rain stays silent");
        return;
    }
    VisibleEvent& relay = VisibleEvent::Get(*_Visible);
    // Each callback sets one flag and clears the other, so a change halfway turns the ramp round
    // from where it stands: left at 0.6, it fades from 0.6.
    relay.Event_BecameVisible.Add(*this, [this] {
        m_Raining = true;
        m_Sunny = false;
    });
    relay.Event_BecameInvisible.Add(*this, [this] {
        m_Raining = false;
        m_Sunny = true;
    });
}

void Rain::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (m_Raining) Swell(dt);
    if (m_Sunny) Fade(dt);
}

void Rain::Swell(float dt) {
    m_Volume += dt;
    m_CurrentVolume = std::clamp(m_Volume, 0.f, 1.f);
    // Pinned to exactly 1, so a later fade starts without overshoot.
    if (m_CurrentVolume >= 1) {
        m_Volume = m_CurrentVolume = 1;
        m_Raining = m_Sunny = false;
    }
    MgrAudio* audio = App::MgrAudio();
    if (!audio) return;
    // A tracked loop: started the first time, the same source afterwards (restarted if stopped).
    if (AudioSource* loop = audio->Play(kLoopClip, true, 1, 1)) loop->volume = m_CurrentVolume;
}

// The volume is applied before it is lowered, so the loop is heard down to just above kSilent.
void Rain::Fade(float dt) {
    AudioSource* loop = PlayingLoop();
    // With no loop playing the ramp holds its value and m_Sunny stays set.
    if (!loop) return;
    loop->volume = m_CurrentVolume;
    m_Volume -= dt;
    m_CurrentVolume = std::clamp(m_Volume, 0.f, 1.f);
    if (m_CurrentVolume > kSilent) return;
    m_Volume = m_CurrentVolume = 0;
    if (MgrAudio* audio = App::MgrAudio()) audio->Stop(kLoopClip);
    m_Raining = m_Sunny = false;
}

AudioSource* Rain::PlayingLoop() {
    MgrAudio* audio = App::MgrAudio();
    if (!audio || !audio->IsPlaying(kLoopClip)) return nullptr;
    auto it = audio->levelAudios().find(kLoopClip);
    return it == audio->levelAudios().end() ? nullptr : it->second.get();
}

DINO_REGISTER(Rain, Script) {
    t.Field("_Visible", &Rain::_Visible);
    t.Field("m_Volume", &Rain::m_Volume);
    t.Field("m_CurrentVolume", &Rain::m_CurrentVolume);
    t.Field("m_Raining", &Rain::m_Raining);
    t.Field("m_Sunny", &Rain::m_Sunny);
}

}  // namespace dino
