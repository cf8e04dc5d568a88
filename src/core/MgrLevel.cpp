/*
 * Carries out scene changes one at a time: Load picks a style's coroutine, raises the events and
 * hands it to IE_Run, which waits for it and, if it failed short of its scene, walks the ways
 * back. The styles share small steps that report trouble through m_Failed, so a style simply stops
 * and leaves the recovery to IE_Run. Arrival is seen elsewhere, in OnSceneLoaded, which marks the
 * landing and frees the loader after the ready delay. The old level is released before the new
 * scene is loaded, and a scene bundle must be held until its scene has been read.
 */
#include "core/MgrLevel.h"

#include <algorithm>

#include "core/App.h"
#include "core/FadeScene.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrTool.h"
#include "core/ReleaseOnExit.h"
#include "core/UserData.h"
#include "platform/assets/Resources.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino {

namespace {

// Destroys every T of the active scene, on inactive objects too; the persistent root keeps its own.
template <class T>
void DestroyInActiveScene() {
    std::vector<T*> found;
    for (const auto& root : World::current->RootsOf(World::current->activeScene()))
        root->GetComponentsInChildren<T>(found, true);
    for (T* c : found) DestroyImmediate(c);
}

void ReleaseWidgets() {
    DestroyInActiveScene<UISprite>();
    DestroyInActiveScene<UITexture>();
    DestroyInActiveScene<UIEventListener>();
}

MgrLevel::WidgetReleaser& Releaser() {
    static MgrLevel::WidgetReleaser releaser = ReleaseWidgets;
    return releaser;
}

void ReleaseUnusedAssets() {
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

}  // namespace

Multicast<>& MgrLevel::Event_LoadAccepted() {
    static Multicast<> event;
    return event;
}

void MgrLevel::SetWidgetReleaser(WidgetReleaser releaser) {
    // An empty function is replaced by the default here, so Deallocate can call the releaser
    // without testing it; calling an empty std::function would throw.
    Releaser() = releaser ? std::move(releaser) : ReleaseWidgets;
}

void MgrLevel::Awake() {
    const std::string folder = StreamingAssets::path().string() + "/";
    m_URL = Device::platform() == Platform::Android ? folder : "file://" + folder;
}

void MgrLevel::OnEnable() {
    // The landing and the m_SceneLoads count depend on this listener: while it is off, m_Landed
    // stays false and IE_LoadSceneNow reports a failure even for a scene that did switch.
    if (SceneManager::current)
        m_SceneListener =
            SceneManager::current->AddSceneLoadedListener([this](Scene& scene) { OnSceneLoaded(scene); });
}

void MgrLevel::OnDisable() {
    if (m_SceneListener && SceneManager::current)
        SceneManager::current->RemoveSceneLoadedListener(m_SceneListener);
    m_SceneListener = 0;
}

std::string MgrLevel::LevelURL(const std::string& levelName) const {
    return m_URL + levelName + StreamingAssets::kBundleSuffix;
}

bool MgrLevel::Load(const std::string& levelName, float delay, LoadType levelType) {
    if (m_Loading) return false;
    // Checked before anything changes: an unknown style would otherwise leave the loader busy for good.
    Co sequence = Sequence(levelName, delay, levelType);
    if (!sequence) {
        Log::Error("MgrLevel.Load(\"" + levelName + "\"): " + std::to_string(static_cast<int>(levelType)) +
                   " is not a load style; nothing is loaded");
        return false;
    }
    // Set before the events, so a listener that calls Load from inside one is refused instead of
    // starting a second sequence.
    m_Loading = true;
    m_FromScene = World::current->activeScene().name();
    m_Target = levelName;
    // The previous load's results are wiped, or an old m_Landed would hide a failure of this one
    // from IE_Run.
    m_Landed = m_Failed = m_Interrupted = false;
    m_FirstSceneAt = -1;
    Event_LoadAccepted().Invoke();
    m_LevelName = levelName;
    Event_BeforeLoad.Invoke(levelName);
    StartSequence(IE_Run(std::move(sequence), levelName));
    return true;
}

// With all scenes in the build, "a" failing from "b" gives b, title; "a" failing from "a" gives
// title alone, as the scene that just failed is not tried again; "title" failing from "b" gives
// title, b, the last add finding title already listed. With no scene manager the list is empty and
// IE_GoBack ends in its error.
std::vector<std::string> MgrLevel::WayBack(const std::string& failed, const std::string& from) {
    std::vector<std::string> ways;
    auto add = [&](const std::string& scene) {
        if (scene.empty() || scene == kLoadingScene ||
            std::find(ways.begin(), ways.end(), scene) != ways.end())
            return;
        if (SceneManager::current && SceneManager::current->HasScene(scene)) ways.push_back(scene);
    };
    if (failed == kTitleScene) add(failed);
    if (from != failed) add(from);
    add(kTitleScene);
    return ways;
}

Co MgrLevel::Sequence(const std::string& name, float delay, LoadType type) {
    App* app = App::MgrConfig();
    // Without an App, or with another asset type, the bundle styles fall back on their packaged
    // counterparts. The transit scene and the fadeIn choice survive the fallback; the download
    // does not.
    const bool bundles = app && app->_AssetType == AssetType::Bundle;
    switch (type) {
        case LoadType::Default:
            return IE_Default(name, delay);
        case LoadType::FadeAsync:
            return IE_FadeAsync(name, delay);
        case LoadType::StreamAsync:
            return bundles ? IE_StreamAsync(name, delay) : IE_Default(name, delay);
        case LoadType::StreamFadeAsync:
            return bundles ? IE_StreamFadeAsync(name, delay) : IE_FadeAsync(name, delay);
        case LoadType::LoadingFadeAsync:
            return IE_LoadingFadeAsync(name, delay, true);
        case LoadType::LoadingStreamFadeAsync:
            return bundles ? IE_LoadingStreamFadeAsync(name, delay) : IE_LoadingFadeAsync(name, delay, true);
        case LoadType::LoadingCacheStreamFadeAsync:
            return bundles ? IE_LoadingCacheStreamFadeAsync(name, delay, true)
                           : IE_LoadingFadeAsync(name, delay, true);
        case LoadType::LoadingCacheStreamFadeInAsync:
            return bundles ? IE_LoadingCacheStreamFadeAsync(name, delay, false)
                           : IE_LoadingFadeAsync(name, delay, false);
    }
    return {};
}

void MgrLevel::Deallocate() {
    if (MgrAudio* audio = App::MgrAudio()) audio->Clear();
    if (MgrBundle* bundle = App::MgrBundle()) bundle->Clear(true);
    if (MgrTool* tool = App::MgrTool()) tool->Clear();
    if (!m_LevelName.empty()) Event_PreLoad.Invoke(m_LevelName);
    Releaser()();
    // The sweep comes last because it can only drop what nothing refers to any more, and the
    // sounds, bundles, timed calls and widgets released above may still hold assets.
    ReleaseUnusedAssets();
}

void MgrLevel::OnSceneLoaded(const Scene& scene) {
    ++m_SceneLoads;
    if (m_Loading && m_FirstSceneAt < 0) m_FirstSceneAt = Time::time();
    if (m_Loading && !m_Landed && scene.name() == m_Target) {
        m_Landed = true;
        // The wait counts from the first scene this load brought up: the transit scene has used it up.
        const float wait = kReadyDelay - (Time::time() - m_FirstSceneAt);
        // If the transit scene came up at 10.0 s and the level at 10.1 s, 0.2 s are left to wait;
        // at 11.5 s the wait is -1.2 and the loader is free at once. With no transit scene the
        // level is itself the first, and the full 0.3 s apply. Without MgrTool nothing could end
        // the wait later, so it is skipped.
        MgrTool* tool = App::MgrTool();
        if (wait <= 0 || !tool)
            m_Loading = false;
        else
            tool->YieldMethod(wait, [self = Ref<MgrLevel>(this)] {
                if (self) self->m_Loading = false;
            });
    } else if (m_Loading && scene.name() != kLoadingScene) {
        // Neither the target nor the transit scene: going back now would pull the child out of the
        // scene just entered.
        m_Interrupted = true;
    }
    UserData::ClearBundleCache();
    ReleaseUnusedAssets();
}

void MgrLevel::Failed() {
    m_Failed = true;
}

// ---- failure ----------------------------------------------------------------------------------

Co MgrLevel::IE_Run(Co style, std::string levelName) {
    co_await style;
    // Its frame goes now: the style's scene bundle, if any, is let go before a way back is read.
    style = {};
    // A failure after landing is ignored, as the scene is already up. OnSceneLoaded then frees the
    // loader, so m_Loading is cleared below only when nothing landed.
    if (m_Failed && !m_Landed && !m_Interrupted) co_await IE_GoBack(levelName);
    // Another scene was switched to meanwhile (a jump from outside the loader): the child is there.
    if (!m_Landed) m_Loading = false;
}

Co MgrLevel::IE_GoBack(std::string failed) {
    for (const std::string& scene : WayBack(failed, m_FromScene)) {
        Log::Warning("MgrLevel: \"" + failed + "\" could not be loaded; going to \"" + scene + "\" instead");
        // The target moves along with each attempt, or OnSceneLoaded would take the way back for a
        // foreign scene and not mark the landing.
        m_Target = m_LevelName = scene;
        m_Failed = false;
        const bool loaded = co_await IE_LoadScene(scene);
        if (!loaded) continue;
        // A style that stopped after its FadeOut leaves the screen white; one that had not faded
        // has nothing to lift.
        if (FadeScene::Covering()) FadeScene::FadeIn();
        co_return;
    }
    Log::Error("MgrLevel: \"" + failed + "\" could not be loaded and no scene to go back to loads either");
}

std::shared_ptr<WebRequest> MgrLevel::Request(const std::string& levelName, bool cache) {
    const std::string address = LevelURL(levelName);
    std::optional<DownloadCache> downloads = cache ? UserData::BundleCache() : std::nullopt;
    return downloads ? downloads->Fetch(address, 0) : WebRequest::Get(address);
}

std::shared_ptr<AssetBundle> MgrLevel::TakeBundle(const std::shared_ptr<WebRequest>& request) {
    std::string error = request->error();
    std::shared_ptr<AssetBundle> bundle;
    if (error.empty()) bundle = AssetBundle::LoadFromMemory(request->bytes(), request->url(), &error);
    if (bundle) return bundle;
    // The old level is already released (or is about to be): the sequence stops and the loader goes back.
    Log::Error(error);
    request->Release();
    Failed();
    return nullptr;
}

void MgrLevel::DoneWith(AssetBundle& bundle, const std::shared_ptr<WebRequest>& request) {
    // false keeps the objects already loaded from the bundle, which the new scene is using;
    // compare the Clear(true) in Deallocate, which takes them along.
    bundle.Unload(false);
    request->Release();
}

// ---- steps of the styles ----------------------------------------------------------------------

Task<bool> MgrLevel::IE_LoadScene(std::string sceneName) {
    auto op = SceneManager::current ? SceneManager::current->LoadSceneAsync(sceneName) : nullptr;
    bool loaded = false;
    if (op) {
        co_await *op;
        loaded = op->error().empty();
    }
    if (!loaded) Failed();
    co_return loaded;
}

Task<bool> MgrLevel::IE_LoadSceneNow(std::string sceneName) {
    // The switch happens at the end of this frame; a scene that cannot be read leaves the old one.
    const uint64_t before = m_SceneLoads;
    bool loaded = SceneManager::current && SceneManager::current->LoadScene(sceneName);
    if (loaded) {
        co_await NextFrame();
        // LoadScene's true only means the switch is due. The count tells whether it came: 4 before
        // and 5 now is a switch, still 4 means the old scene stayed.
        loaded = m_SceneLoads != before;
    }
    if (!loaded) Failed();
    co_return loaded;
}

Co MgrLevel::IE_FadeOutAndRelease(float delay) {
    co_await WaitSeconds(delay);
    FadeScene::FadeOut();
    // The release waits for the fade so that sprites do not vanish in plain view: with a delay of
    // 1 s it happens at 1.3 s.
    co_await WaitSeconds(kFadeWait);
    Deallocate();
}

Task<bool> MgrLevel::IE_EnterLoading() {
    const bool entered = co_await IE_LoadScene(kLoadingScene);
    if (entered) FadeScene::FadeIn();
    co_return entered;
}

Task<std::shared_ptr<AssetBundle>> MgrLevel::IE_Download(std::shared_ptr<WebRequest> request) {
    co_await *request;
    co_return TakeBundle(request);
}

Task<std::shared_ptr<SceneLoadOperation>> MgrLevel::IE_ReadScene(std::string sceneName) {
    if (!SceneManager::current) {
        Failed();
        co_return nullptr;
    }
    auto op = SceneManager::current->LoadSceneAsync(sceneName);
    // Set before the first wait, or the scene could switch in unasked. While activation is held, a
    // progress of 0.9 counts as read; isDone is tested too, for a read that ends in an error
    // before that.
    op->allowSceneActivation = false;
    // A named awaiter: g++ 12 releases a value captured by a lambda in a co_await's temporary once
    // too often (seen as a use-after-free under ASan).
    WaitUntil readOrDone([op] { return op->isDone() || op->progress() >= 0.9f; });
    co_await readOrDone;
    if (op->isDone() && !op->error().empty()) {
        Failed();
        co_return nullptr;
    }
    co_return op;
}

Co MgrLevel::IE_SwitchBehindFade(std::string sceneName, bool fadeIn) {
    // Reading comes before the fade, so the current scene stays visible during the slow part and
    // the white lasts little longer than the two waits of 0.3 s.
    std::shared_ptr<SceneLoadOperation> scene = co_await IE_ReadScene(sceneName);
    if (!scene) co_return;
    FadeScene::FadeOut();
    co_await WaitSeconds(kFadeWait);
    scene->allowSceneActivation = true;
    co_await *scene;
    if (!scene->error().empty()) {
        Log::Error("MgrLevel: the scene \"" + sceneName +
                   "\" was read but not switched to: " + scene->error());
        Failed();
        co_return;
    }
    co_await WaitSeconds(kFadeWait);
    if (fadeIn) FadeScene::FadeIn();
}

// ---- the styles -------------------------------------------------------------------------------
// A step's result is named before it is tested: g++ 12.2 miscompiles a co_await of a Task inside an
// if condition (the sequence never runs its body, or stops on an illegal instruction).

Co MgrLevel::IE_Default(std::string levelName, float delay) {
    co_await WaitSeconds(delay);
    Deallocate();
    co_await IE_LoadSceneNow(levelName);
}

Co MgrLevel::IE_FadeAsync(std::string levelName, float delay) {
    co_await IE_FadeOutAndRelease(delay);
    const bool loaded = co_await IE_LoadScene(levelName);
    // The white is left up on failure; IE_GoBack lifts it over the scene it finds.
    if (!loaded) co_return;
    FadeScene::FadeIn();
}

Co MgrLevel::IE_StreamAsync(std::string levelName, float delay) {
    ReleaseOnExit request(Request(levelName, false));
    co_await WaitSeconds(delay);
    // The download is finished before the old level is released, so that level stays complete on
    // screen meanwhile; IE_StreamFadeAsync releases first and waits for the download behind the
    // white.
    co_await *request.request;
    Deallocate();
    auto bundle = TakeBundle(request.request);
    if (!bundle) co_return;
    co_await IE_LoadScene(levelName);
    DoneWith(*bundle, request.request);
}

Co MgrLevel::IE_StreamFadeAsync(std::string levelName, float delay) {
    ReleaseOnExit request(Request(levelName, false));
    co_await IE_FadeOutAndRelease(delay);
    auto bundle = co_await IE_Download(request.request);
    if (!bundle) co_return;
    const bool loaded = co_await IE_LoadScene(levelName);
    if (loaded) FadeScene::FadeIn();
    DoneWith(*bundle, request.request);
}

Co MgrLevel::IE_LoadingFadeAsync(std::string levelName, float delay, bool fadeIn) {
    co_await IE_FadeOutAndRelease(delay);
    const bool entered = co_await IE_EnterLoading();
    if (!entered) co_return;
    co_await WaitSeconds(kLoadingShowTime);
    FadeScene::FadeOut();
    co_await WaitSeconds(kFadeWait);
    const bool loaded = co_await IE_LoadScene(levelName);
    if (!loaded) co_return;
    if (fadeIn) FadeScene::FadeIn();
    ReleaseUnusedAssets();
}

Co MgrLevel::IE_LoadingStreamFadeAsync(std::string levelName, float delay) {
    ReleaseOnExit request(Request(levelName, false));
    co_await IE_FadeOutAndRelease(delay);
    const bool entered = co_await IE_EnterLoading();
    if (!entered) co_return;
    auto bundle = co_await IE_Download(request.request);
    if (!bundle) co_return;
    FadeScene::FadeOut();
    // Not waiting for the fade. The bundle must stay until the scene is read at the end of the frame.
    co_await IE_LoadSceneNow(levelName);
    // Not tied to success: the white is lifted after a failure too, and IE_GoBack then starts from
    // an uncovered screen.
    FadeScene::FadeIn();
    DoneWith(*bundle, request.request);
}

Co MgrLevel::IE_LoadingCacheStreamFadeAsync(std::string levelName, float delay, bool fadeIn) {
    ReleaseOnExit request(Request(levelName, true));
    co_await IE_FadeOutAndRelease(delay);
    const bool entered = co_await IE_EnterLoading();
    if (!entered) co_return;
    auto bundle = co_await IE_Download(request.request);
    if (!bundle) co_return;
    // The transit scene has no fixed time here: it stays as long as the download and the read
    // take. The bundle is let go on failure as well, once the scene operation has ended.
    co_await IE_SwitchBehindFade(levelName, fadeIn);
    DoneWith(*bundle, request.request);
}

DINO_REGISTER(MgrLevel, Script) {}

}  // namespace dino
