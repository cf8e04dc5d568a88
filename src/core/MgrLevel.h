#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "platform/object/Multicast.h"
#include "platform/object/Script.h"

namespace dino {

class AssetBundle;
class Scene;
class SceneLoadOperation;
class WebRequest;

// Every scene change of the game: Load(levelName, delay, levelType) releases the old level (tracked
// sounds, bundles, timed calls, UI widgets) and loads the new one in one of the LoadType styles, from
// packaged scenes or from a scene bundle in the streaming folder, with or without the white fade and
// the transit scene "Loading". Its sequences run on the root, so they survive the change they cause.
// A load that fails after the old level was released (a damaged scene or scene bundle) takes the
// child back to a scene that can be shown: see WayBack.
class MgrLevel : public Script {
    DINO_COMPONENT(MgrLevel)
  public:
    Multicast<std::string> Event_BeforeLoad;  // raised by an accepted Load, with the level name
    Multicast<std::string> Event_PreLoad;     // raised while the old level is released
    // Raised by an accepted Load before Event_BeforeLoad. Static, so a script of the first scene can
    // listen before anything has built the managers: the back-key handler removes itself here, and
    // the key does nothing during the change. Pass the listening script as owner.
    static Multicast<>& Event_LoadAccepted();

    // False, changing nothing, while a load is in progress (from an accepted Load until the scene it
    // heads for, or the one it went back to, has loaded and 0.3 s have passed since the first scene
    // the load brought up, the transit scene included) and for a value outside LoadType. `delay` is the wait
    // in seconds before the old scene is left.
    bool Load(const std::string& levelName, float delay, LoadType levelType);
    // Releases what the old level held.
    void Deallocate();

    bool loading() const { return m_Loading; }
    // The scene the last accepted load heads for, or the one it went back to after a failure.
    const std::string& levelName() const { return m_LevelName; }
    // m_URL + levelName + the bundle suffix.
    std::string LevelURL(const std::string& levelName) const;
    const std::string& url() const { return m_URL; }

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kTitleScene = "title";  // the game's home page
    static constexpr float kFadeWait = 0.3f;             // seconds a fade is given before the scene changes
    static constexpr float kReadyDelay = 0.3f;      // seconds after a scene load until the next is accepted
    static constexpr float kLoadingShowTime = 1.f;  // seconds the transit scene stays

    // Releases the UI toolkit's widgets of the old scene (sprites, textures, touch listeners). The
    // default destroys every UISprite, UITexture and UIEventListener of the active scene; nullptr
    // restores it.
    using WidgetReleaser = std::function<void()>;
    static void SetWidgetReleaser(WidgetReleaser releaser);

    // Where a failed load of `failed`, started on the scene `from`, takes the child, in order of
    // preference (only scenes of the build, never the transit scene): back to `from`, else the title.
    // The title's own failure goes first to its packaged scene file (a failed bundle leaves no source
    // registered, so the packaged copy is what loads), then back to `from`: without the title nothing
    // else leads into the game.
    static std::vector<std::string> WayBack(const std::string& failed, const std::string& from);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSceneLoaded(const Scene& scene);
    // Runs a style's sequence, then, if it failed before reaching its scene, goes back; frees the
    // loader when no scene of its own was reached.
    Co IE_Run(Co style, std::string levelName);
    Co IE_GoBack(std::string failed);
    // The sequence of a style in this build; an empty Co for a value outside the table.
    Co Sequence(const std::string& levelName, float delay, LoadType levelType);
    Co IE_Default(std::string levelName, float delay);
    Co IE_FadeAsync(std::string levelName, float delay);
    Co IE_StreamAsync(std::string levelName, float delay);
    Co IE_StreamFadeAsync(std::string levelName, float delay);
    Co IE_LoadingFadeAsync(std::string levelName, float delay, bool fadeIn);
    Co IE_LoadingStreamFadeAsync(std::string levelName, float delay);
    Co IE_LoadingCacheStreamFadeAsync(std::string levelName, float delay, bool fadeIn);

    // Loads a scene asynchronously and waits until it is active; false (the load failed) when it
    // could not be loaded.
    Task<bool> IE_LoadScene(std::string sceneName);
    // The same with the switch at the end of this frame (not asynchronous); resumes on the next one.
    Task<bool> IE_LoadSceneNow(std::string sceneName);
    // The first steps of the fading styles: the delay, the fade out, and the old level released.
    Co IE_FadeOutAndRelease(float delay);
    // The transit scene, faded in; false (the load failed) when it cannot be loaded.
    Task<bool> IE_EnterLoading();
    // Waits for the level's scene bundle; null when it cannot be read (see TakeBundle).
    Task<std::shared_ptr<AssetBundle>> IE_Download(std::shared_ptr<WebRequest> request);
    // Reads a scene asynchronously and holds it before activation; null (the load failed) when it
    // cannot be read.
    Task<std::shared_ptr<SceneLoadOperation>> IE_ReadScene(std::string sceneName);
    // Reads the scene, then fades out and lets it switch in behind the white, fading in with `fadeIn`
    // once the switch has really happened.
    Co IE_SwitchBehindFade(std::string sceneName, bool fadeIn);
    // The level's scene has been read from its bundle: the bundle and its request are let go.
    void DoneWith(AssetBundle& bundle, const std::shared_ptr<WebRequest>& request);
    std::shared_ptr<WebRequest> Request(const std::string& levelName, bool cache);
    // The scene bundle of a finished request; null after logging why, the request let go and the
    // load marked failed.
    std::shared_ptr<AssetBundle> TakeBundle(const std::shared_ptr<WebRequest>& request);
    // The style cannot reach its scene; the sequence stops and IE_Run goes back.
    void Failed();

    std::string m_URL;
    bool m_Loading = false;
    std::string m_LevelName;
    std::string m_FromScene;     // active when the load was accepted
    std::string m_Target;        // the scene the loader waits for: the level, then a way back
    bool m_Landed = false;       // m_Target has loaded
    bool m_Failed = false;       // the style said it cannot reach its scene
    bool m_Interrupted = false;  // another scene was switched to behind the loader's back
    float m_FirstSceneAt = -1;   // game time the load's first scene (the transit one too) loaded
    int m_SceneListener = 0;
    uint64_t m_SceneLoads = 0;
};

}  // namespace dino
