#include "interactions/group3/GearRotate.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/time/Clock.h"

namespace dino {

void GearRotate::Start() {
    m_Renderer = gameObject().GetComponent<Renderer>();
    if (!m_Renderer)
        Log::Warning("GearRotate on '" + gameObject().path() +
                     "': no renderer, so the gear is never seen and never turns");
}

void GearRotate::FixedUpdate() {
    const bool seen = m_Renderer && m_Renderer->isVisible();
    set_Open(seen);
    if (seen) transform().Rotate({0, 0, m_RotateSpeed * Time::fixedDeltaTime()});
}

void GearRotate::OnDisable() {
    set_Open(false);
}

void GearRotate::set_Open(bool open) {
    if (open == m_Open) return;
    m_Open = open;
    if (open) {
        // On the gear's own object: the audio manager's one source per clip name would be shared by
        // every gear, and the first gear to leave the view would stop it for all of them.
        if (MgrAudio* audio = App::MgrAudio()) m_Voice = audio->Play(gameObject(), kLoopClip, true, 1, 1);
    } else if (AudioSource* v = m_Voice.get(); v && v->isPlaying()) {
        v->Stop();
    }
}

AudioSource* GearRotate::voice() const {
    return m_Voice.get();
}

DINO_REGISTER(GearRotate, Script) {
    t.Field("m_RotateSpeed", &GearRotate::m_RotateSpeed);
    t.Field("m_Open", &GearRotate::m_Open);
}

}  // namespace dino
