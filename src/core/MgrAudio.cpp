/*
 * Plays clips by name on audio sources and keeps two tables from name to source, one for the level
 * and one for sounds that outlive it. A play loads the clip through MgrResource, finds or makes a
 * source, fills it in Begin and, for a tracked one-shot, books its removal with DestroyAudio. That
 * removal runs later through MgrTool and looks the name up again. The tables hold Ref values, so a
 * source destroyed elsewhere reads as null and counts as absent. MultPlay bypasses the tables.
 */
#include "core/MgrAudio.h"

#include "core/App.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "core/SoundCategories.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// DestroyAudio recognises the objects made here by this prefix, so a caller's own object must not
// have a name that starts with it.
constexpr const char* kObjectPrefix = "Audio:";
}

std::shared_ptr<AudioClip> MgrAudio::LoadClip(std::string_view clipName) const {
    MgrResource* res = App::MgrResource();
    auto clip = res ? res->Load<AudioClip>(clipName, ResourceRoot::AudioRoot) : nullptr;
    if (!clip) Log::Warning(kMissingClip + std::string(clipName));
    return clip;
}

SceneObject& MgrAudio::SoundObject(std::string_view clipName, bool persistent) {
    const std::string name = kObjectPrefix + std::string(clipName);
    if (persistent) {
        SceneObject* go = SceneObject::Create(name);
        DontDestroyOnLoad(*go);
        return *go;
    }
    if (!AudioRoot) AudioRoot = &SceneObject::Create("Audio Root")->transform();
    return *SceneObject::Create(name, &AudioRoot->gameObject());
}

void MgrAudio::Begin(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volume,
                     float pitch) {
    // The name is read first because the next line moves the clip away.
    source.category = SoundCategoryOf(clip->name());
    source.clip = std::move(clip);
    source.loop = loop;
    source.volume = volume;
    source.pitch = pitch;
    source.playOnAwake = false;
    source.Play();
}

AudioSource* MgrAudio::PlayTracked(std::string_view clipName, bool loop, float volume, float pitch,
                                   bool persistent) {
    Table& table = persistent ? m_DontDestroyAudios : m_Audios;
    if (auto it = table.find(clipName); it != table.end()) {
        if (persistent) Log::Info("cunzai");
        if (AudioSource* source = it->second.get()) {
            // Reused as it was made: this call's loop, volume and pitch are not applied.
            if (!source->isPlaying()) source->Play();
            return source;
        }
        table.erase(it);  // its object was destroyed by someone else
    }
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    // Taken now because Begin receives the clip by move; it becomes the delay of the removal in
    // seconds.
    const double length = clip->length();
    auto* source = SoundObject(clipName, persistent).AddComponent<AudioSource>();
    table[std::string(clipName)] = source;
    Begin(*source, std::move(clip), loop, volume, pitch);
    // A loop has no end to wait for, so it stays tracked until DestroyAudio is called for it or,
    // for a level sound, Clear forgets it.
    if (!loop) DestroyAudio(std::string(clipName), static_cast<float>(length), persistent);
    return source;
}

AudioSource* MgrAudio::Play(std::string_view clipName, bool loop, float volume, float pitch) {
    return PlayTracked(clipName, loop, volume, pitch, false);
}

AudioSource* MgrAudio::DontDestroyPlay(std::string_view clipName, bool loop, float volume, float pitch) {
    return PlayTracked(clipName, loop, volume, pitch, true);
}

AudioSource* MgrAudio::Play(SceneObject& go, std::string_view clipName, bool loop, float volume,
                            float pitch) {
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    const double length = clip->length();
    AudioSource* source = go.GetComponent<AudioSource>();
    if (!source) source = go.AddComponent<AudioSource>();
    // When the name has no entry yet, the caller's source becomes the tracked one, so Pause, Stop
    // and IsPlaying work on it too.
    if (!m_Audios.contains(clipName)) m_Audios[std::string(clipName)] = source;
    Begin(*source, std::move(clip), loop, volume, pitch);
    if (!loop) DestroyAudio(std::string(clipName), static_cast<float>(length), false);
    return source;
}

AudioSource* MgrAudio::MultPlay(std::string_view clipName, float volume, float pitch) {
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    const double length = clip->length();
    SceneObject& go = SoundObject(clipName, false);
    auto* source = go.AddComponent<AudioSource>();
    Begin(*source, std::move(clip), false, volume, pitch);
    // The copy is in no table, so its whole object is booked for destruction directly, and
    // overlapping copies of one clip do not disturb one another.
    Destroy(&go, static_cast<float>(length));
    return source;
}

AudioSource* MgrAudio::RandomPlay(const std::vector<std::string>& clipNames, bool loop) {
    if (clipNames.empty()) {
        Log::Warning("MgrAudio.RandomPlay: the list of clip names is empty");
        return nullptr;
    }
    const std::string& name =
        clipNames[static_cast<size_t>(Random::Range(0, static_cast<int>(clipNames.size())))];
    // A loop needs a table entry to be paused or stopped by name later; a one-shot may overlap an
    // earlier one of the same clip.
    return loop ? Play(name, true, 1, 1) : MultPlay(name, 1, 1);
}

// Looks in the level table only, so GetAudio, Pause and Stop do not reach persistent sounds.
AudioSource* MgrAudio::Tracked(std::string_view clipName) const {
    auto it = m_Audios.find(clipName);
    return it == m_Audios.end() ? nullptr : it->second.get();
}

AudioSource* MgrAudio::GetAudio(std::string_view clipName) {
    AudioSource* source = Tracked(clipName);
    if (source) source->Pause();
    return source;
}

void MgrAudio::Pause(std::string_view clipName) {
    if (AudioSource* source = Tracked(clipName)) source->Pause();
}

void MgrAudio::Stop(std::string_view clipName) {
    if (AudioSource* source = Tracked(clipName)) source->Stop();
}

bool MgrAudio::IsPlaying(std::string_view clipName) const {
    // A live level source decides the answer even when it is stopped; the persistent table is
    // asked only when there is none.
    for (const Table* table : {&m_Audios, &m_DontDestroyAudios})
        if (auto it = table->find(clipName); it != table->end()) {
            // A source destroyed by someone else counts as not tracked.
            if (AudioSource* source = it->second.get()) return source->isPlaying();
        }
    return false;
}

void MgrAudio::DestroyAudio(std::string clipName, float delay, bool dontDestroyAudio) {
    MgrTool* tool = App::MgrTool();
    if (!tool) return;
    // The call runs later, when this manager may be gone, so it holds a Ref to test and owns its
    // copy of the name.
    tool->YieldMethod(delay, [self = Ref<MgrAudio>(this), clipName = std::move(clipName), dontDestroyAudio] {
        if (!self) return;
        Table& table = dontDestroyAudio ? self->m_DontDestroyAudios : self->m_Audios;
        auto it = table.find(clipName);
        if (it == table.end()) return;
        if (AudioSource* source = it->second.get()) {
            SceneObject& owner = source->gameObject();
            // Our own sound objects go whole; a source on a caller's object goes alone.
            if (owner.name().starts_with(kObjectPrefix))
                Destroy(&owner);
            else
                Destroy(source);
        }
        table.erase(it);
    });
}

void MgrAudio::Clear() {
    // The persistent entries stay, since their objects survive the scene change.
    m_Audios.clear();
}

DINO_REGISTER(MgrAudio, Script) {}

}  // namespace dino
