#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class AudioClip;
class AudioSource;
class Transform;

// Sound by clip name ("Audios/" + name in the packaged resources). A name is one tracked sound:
// playing a tracked name reuses its source, which keeps the settings of the play that made it.
// MultPlay starts untracked copies that may overlap. Level sounds live under "Audio Root" and end
// with their level; persistent ones stand alone and survive scene changes.
class MgrAudio : public Script {
    DINO_COMPONENT(MgrAudio)
  public:
    static constexpr const char* kMissingClip = "There is no this audio clip : ";

    // Null (after the warning kMissingClip + name) when there is no such clip.
    AudioSource* Play(std::string_view clipName, bool loop, float volume, float pitch);
    AudioSource* Play(std::string_view clipName, float volume) { return Play(clipName, false, volume, 1); }
    // On the caller's own object; always restarts that object's source.
    AudioSource* Play(SceneObject& go, std::string_view clipName, bool loop, float volume, float pitch);
    AudioSource* Play(SceneObject& go, std::string_view clipName, float volume) {
        return Play(go, clipName, false, volume, 1);
    }
    AudioSource* DontDestroyPlay(std::string_view clipName, bool loop, float volume, float pitch);
    AudioSource* MultPlay(std::string_view clipName, float volume, float pitch);
    // One name drawn uniformly: a loop is a tracked Play, a one-shot a MultPlay. Null for an empty list.
    AudioSource* RandomPlay(const std::vector<std::string>& clipNames, bool loop);

    // The level source of that name, which this pauses; null when not tracked.
    AudioSource* GetAudio(std::string_view clipName);
    void Pause(std::string_view clipName);
    // Silences it; the source and its entry remain.
    void Stop(std::string_view clipName);
    // Level table first, then the persistent one.
    bool IsPlaying(std::string_view clipName) const;
    // After `delay` seconds (a delayed call on MgrTool, cancelled by a level change): destroys the
    // sound tracked under the name at that moment and forgets it.
    void DestroyAudio(std::string clipName, float delay, bool dontDestroyAudio);
    // Forgets the level sounds (their objects go with the scene).
    void Clear();

    // Parent of the level sound objects, made on demand in the current scene.
    static inline Ref<Transform> AudioRoot;

    const std::map<std::string, Ref<AudioSource>, std::less<>>& levelAudios() const { return m_Audios; }
    const std::map<std::string, Ref<AudioSource>, std::less<>>& persistentAudios() const {
        return m_DontDestroyAudios;
    }

  private:
    using Table = std::map<std::string, Ref<AudioSource>, std::less<>>;
    std::shared_ptr<AudioClip> LoadClip(std::string_view clipName) const;
    AudioSource* PlayTracked(std::string_view clipName, bool loop, float volume, float pitch,
                             bool persistent);
    static SceneObject& SoundObject(std::string_view clipName, bool persistent);
    static void Begin(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volume,
                      float pitch);
    AudioSource* Tracked(std::string_view clipName) const;

    Table m_Audios;
    Table m_DontDestroyAudios;
};

}  // namespace dino
