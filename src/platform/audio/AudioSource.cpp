/*
 * Connects the fields of a scene component to a voice in the engine's mixer. The voice is made by
 * the first Play or setTime that finds an audio module, which then calls SyncVoice before each
 * mix, so a changed field is heard from the next mix on. Pause, UnPause, Stop and the queries act
 * on an existing voice and never create one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("category", &AudioSource::category);
    t.Method("Play", &AudioSource::Play);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() = default;

// Releasing the voice takes it out of the mix; nothing else refers to it.
AudioSource::~AudioSource() = default;

AudioPlayback* AudioSource::Voice() {
    if (!voice_) {
        AudioModule* audio = AudioModule::Find();
        if (!audio) {
            // Shared by all sources, so a run without audio logs this once rather than once per
            // source.
            static bool warned = false;
            if (!warned) Log::Warning("AudioSource: the engine has no audio module; sources stay silent");
            warned = true;
            return nullptr;
        }
        voice_ = audio->mixer().CreatePlayback();
        audio->Track(*this);
    }
    return voice_.get();
}

void AudioSource::SyncVoice() {
    if (!voice_) return;
    // SetClip stops and rewinds even when given the same clip, so without this test every frame's
    // sync would silence the sound.
    if (voice_->clip() != clip) voice_->SetClip(clip);
    voice_->SetLoop(loop);
    voice_->SetVolume(volume);
    voice_->SetPitch(pitch);
    voice_->SetCategory(category);
}

float AudioSource::audibleVolume() const {
    AudioModule* module = AudioModule::Find();
    if (!module) return volume;
    const AudioMixer& mixer = module->mixer();
    // Source volume 0.5, category 0.5 and master 0.8 give 0.2.
    return volume * mixer.categoryVolume(category) * mixer.volume();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().path() +
                     "': cannot play a disabled audio source (enable it and activate its object first)");
        return;
    }
    if (!Voice()) return;
    // A new voice has no clip, and Play does nothing without one, so the fields must be copied
    // first.
    SyncVoice();
    voice_->Play();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::UnPause() {
    if (voice_) voice_->UnPause();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->isPlaying();
}

float AudioSource::time() const {
    return voice_ ? static_cast<float>(voice_->time()) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (!Voice()) return;
    // Must come before SetTime, which clamps to the voice's current clip; a clip change synced
    // afterwards would rewind the position to 0.
    SyncVoice();
    voice_->SetTime(seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Stopping also rewinds, so a source enabled again starts from the beginning, and by itself only
// with playOnAwake.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    voice_.reset();
}

}  // namespace dino
