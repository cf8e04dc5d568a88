/*
 * Turns key-frame calls from a fire's animation into sounds, gated by one flag. Start hooks the
 * visibility relay of _Visible, which sets m_Visible when that object comes on screen; OnHidden
 * clears it and stops the loop. The four Fire methods do nothing while the flag is clear.
 */
#include "interactions/group2/FireAudio.h"

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
constexpr const char* kLoop = "fire_b_loop";
constexpr const char* kFlare = "fire_a";
constexpr const char* kDie = "fire_c";
}  // namespace

void FireAudio::Start() {
    if (!_Visible) {
        Log::Warning("FireAudio on " + gameObject().path() + ": _Visible is not set; the fire stays silent");
        return;
    }
    VisibleEvent& relay = VisibleEvent::Get(*_Visible);
    // Setting the flag starts no sound; the loop returns with the next FireIdle or FireBigIdle
    // call.
    relay.Event_BecameVisible.Add(*this, [this] { m_Visible = true; });
    relay.Event_BecameInvisible.Add(*this, [this] { OnHidden(); });
}

void FireAudio::OnHidden() {
    // Stops the loop alone: a flare or die-down sound already started is left to play out.
    if (MgrAudio* audio = App::MgrAudio(); audio && audio->IsPlaying(kLoop)) audio->Stop(kLoop);
    m_Visible = false;
}

// The loop's one tracked source is reused by every play, so this only changes its volume while it
// runs. A missing clip gives no source: nothing to set then (the audio manager has warned).
void FireAudio::PlayLoop(float volume) {
    if (!m_Visible) return;
    MgrAudio* audio = App::MgrAudio();
    if (!audio) return;
    if (AudioSource* source = audio->Play(kLoop, true, 1, 1)) source->volume = volume;
}

void FireAudio::FireIdle() {
    // Coming from FireBigIdle, this lowers the running loop from 1 to 0.3.
    PlayLoop(kQuietVolume);
}

void FireAudio::FireBigIdle() {
    PlayLoop(1);
}

void FireAudio::FireUp() {
    if (MgrAudio* audio = App::MgrAudio(); audio && m_Visible) audio->Play(kFlare, false, 1, 1);
}

void FireAudio::FireDown() {
    if (MgrAudio* audio = App::MgrAudio(); audio && m_Visible) audio->Play(kDie, false, 1, 1);
}

DINO_REGISTER(FireAudio, Script) {
    t.Field("_Visible", &FireAudio::_Visible);
    t.Field("m_Visible", &FireAudio::m_Visible);
    t.Method("FireIdle", &FireAudio::FireIdle);
    t.Method("FireBigIdle", &FireAudio::FireBigIdle);
    t.Method("FireUp", &FireAudio::FireUp);
    t.Method("FireDown", &FireAudio::FireDown);
}

}  // namespace dino
