#include "app/GameHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "core/App.h"
#include "core/MgrLevel.h"
#include "platform/assets/Resources.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/input/SdlEventSource.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequests.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "runtime/Runtime.h"
#include "soak/SoakPlayer.h"
#include "tour/Tour.h"
#include "tour/TourPlayer.h"

namespace dino {

namespace fs = std::filesystem;

namespace {
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

std::optional<Platform> ParsePlatform(const std::string& s) {
    if (s == "android") return Platform::Android;
    if (s == "ios") return Platform::IOS;
    if (s == "desktop") return Platform::Desktop;
    return std::nullopt;
}
}  // namespace

GameHost::GameHost(GameOptions o) : options_(std::move(o)) {
    EngineOptions eo;
    eo.headless = options_.headless;
    eo.seed = options_.seed;
    engine_ = std::make_unique<Engine>(eo);
}

GameHost::~GameHost() {
    engine_.reset();
    Resources::ClearCache();
    Settings::Close();
}

std::string GameHost::ResolveFolder(const std::string& given, const std::string& fallbackName) const {
    if (!given.empty()) return given;
    return (ExecutableDir() / fallbackName).string();
}

void GameHost::ApplyDeviceOverrides() {
    if (!options_.lang.empty()) Device::OverrideLanguage(LanguageFromLocale(options_.lang));
    if (!options_.platform.empty()) Device::OverridePlatform(ParsePlatform(options_.platform));
    Device::SetScreenSize(options_.width, options_.height);
}

bool GameHost::Start() {
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "dino-islands: cannot start: %s\n", why.c_str());
        return false;
    };
    ApplyDeviceOverrides();
    Settings::Open(options_.dataDir.empty() ? Settings::DefaultDataDir() : fs::path(options_.dataDir));

    fs::path resources = ResolveFolder(options_.resources, "Resources");
    // Bundles sit beside the resources in a build folder; a packaged game has them beside the executable.
    StreamingAssets::SetPath(options_.streaming.empty() ? resources.parent_path() / "StreamingAssets"
                                                        : fs::path(options_.streaming));
    Resources::SetRoot(resources);
    fs::path scenes =
        options_.scenes.empty() ? resources.parent_path() / "Scenes" : fs::path(options_.scenes);

    RuntimeOptions ro{.headless = options_.headless};
    bool pictures = !options_.screenshot.empty() || !options_.screenshotDir.empty() || !options_.tour.empty();
    ro.render.backend = !options_.headless ? RenderBackend::Window
                        : pictures         ? RenderBackend::Offscreen
                                           : RenderBackend::None;
    ro.render.drawOnDemand = options_.headless && !options_.drawEveryFrame;
    ro.render.width = options_.width;
    ro.render.height = options_.height;
    ro.render.fullscreen = options_.fullscreen;
    ro.render.iconPath = (resources / "Textures" / "app" / "icon.png").string();
    if (!options_.screenshotDir.empty() && options_.screenshotEvery > 0) {
        fs::create_directories(options_.screenshotDir);
        ro.render.screenshotDirectory = options_.screenshotDir;
        ro.render.screenshotEverySeconds = options_.screenshotEvery;
    }
    InstallRuntime(*engine_, ro);
    startup_.Mark("runtime");
    auto& sm = *engine_->FindModule<SceneManager>();
    std::string err;
    if (!sm.LoadBuildList(scenes, &err)) return fail(err);
    if (sm.buildOrder().empty())
        return fail((scenes / "scenes.json").string() + ": the build lists no scenes");
    Tour tour;
    std::vector<std::string> overrides = options_.rest;
    if (!options_.tour.empty()) {
        if (!Tour::Load(options_.tour, tour, err)) return fail(err);
        if (options_.scene.empty()) options_.scene = tour.scene;
        if (options_.lang.empty() && !tour.lang.empty())
            Device::OverrideLanguage(LanguageFromLocale(tour.lang));
        // Counters of earlier runs on the same data folder (rating prompts) would change what it sees.
        if (tour.firstLaunch) Settings::DeleteAll();
        // The command line comes last so that it wins over the tour's own settings.
        overrides.insert(overrides.begin(), tour.args.begin(), tour.args.end());
    }
    // A soak plays the game's first launch, so that a seed repeats whatever the data folder held.
    if (options_.soak) Settings::DeleteAll();
    // Build-setting overrides for testing (--edition NAME, --asset-source Resource|Bundle).
    App::ApplyOverrides(overrides);
    std::string first = options_.scene.empty() ? sm.buildOrder().front() : options_.scene;
    if (!LoadFirstScene(first, err)) return fail(err);
    startup_.Mark("scene \"" + first + "\"");
    Log::Info("scene \"" + first + "\" started");
    if (!options_.tour.empty()) {
        if (options_.screenshotDir.empty())
            options_.screenshotDir = (fs::path("out") / "tours" / tour.name).string();
        fs::create_directories(options_.screenshotDir);
        if (!options_.seconds && !options_.frames) options_.seconds = tour.maxSeconds;
        tour_ = TourPlayer::Begin(std::move(tour), options_.screenshotDir);
    }
    if (options_.soak) soak_ = SoakPlayer::Begin(soakProbe_, {.seed = options_.seed});
    return true;
}

bool GameHost::LoadFirstScene(const std::string& name, std::string& error) {
    auto& sm = *engine_->FindModule<SceneManager>();
    // In a bundle build every scene but the first and the transit scene comes from its bundle: a
    // start further in reads it from there too, as the level loader would have brought it.
    const bool streamed = App::AssetSourceOverride() == AssetType::Bundle &&
                          name != sm.buildOrder().front() && name != MgrLevel::kLoadingScene;
    if (!streamed) return sm.LoadSceneNow(name, &error);
    const fs::path file = StreamingAssets::BundleFile(name);
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(file, &error);
    if (!bundle) return false;
    const bool loaded = sm.LoadSceneNow(name, &error);
    // What the scene loaded from the bundle stays; the archive goes, as after a streamed load.
    bundle->Unload(false);
    if (loaded) Log::Info("scene \"" + name + "\" read from " + file.filename().string());
    return loaded;
}

// One fixed-step frame, as fast as the machine goes, except while a web request is in flight: then
// the frame takes at least its length of real time as well, so a server (even one on loopback)
// gets the seconds a device playing at that rate would give it before a tour's timeout runs out.
void GameHost::HeadlessFrame() {
    Engine& e = *engine_;
    const float dt = e.options().fixedFrameDelta;
    const bool downloading = WebRequests::runningCount() + WebRequests::waitingCount() > 0;
    const auto start = std::chrono::steady_clock::now();
    e.Frame(dt);
    ReportStartup();
    if (downloading) std::this_thread::sleep_until(start + std::chrono::duration<float>(dt));
}

int GameHost::RunTour() {
    Engine& e = *engine_;
    while (!tour_->finished() && !e.quitRequested() && e.clock().unscaledTime < *options_.seconds)
        HeadlessFrame();
    TakeFinalScreenshot();
    std::vector<std::string> failures = tour_->failures();
    if (!tour_->finished())
        failures.push_back("the tour did not finish within " + std::to_string(*options_.seconds) + " s");
    for (auto& f : failures) std::fprintf(stderr, "FAILED %s\n", f.c_str());
    std::printf("tour: %zu failed; screenshots in %s\n", failures.size(), options_.screenshotDir.c_str());
    return failures.empty() ? 0 : 1;
}

// Frames until the soak's game time is played, a watch breaks, the game quits or the real-time
// limit passes; the frames run are the same for the same seed however far they got.
int GameHost::RunSoak() {
    Engine& e = *engine_;
    const float dt = e.options().fixedFrameDelta;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto wall = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    std::string stop = "played";
    while (e.clock().unscaledTime + 1e-6 < *options_.soak) {
        e.Frame(dt);
        if (!soak_->failures().empty()) break;
        if (e.quitRequested() || Device::quitRequested()) {
            soak_->Fail("the game quit");
            stop = "the game quit";
            break;
        }
        if (options_.soakWall > 0 && e.clock().frameCount % 64 == 0 && wall() >= options_.soakWall) {
            stop = "real-time limit";
            break;
        }
    }
    const double seconds = wall();
    TakeFinalScreenshot();  // what the hand left on the screen, when asked for (--screenshot)
    const auto frames = static_cast<long long>(e.clock().frameCount);
    std::printf(
        "soak: seed %u, %lld frames (%.1f s of game time) in %.1f s (%.0f frames/s), %lld gestures, %d "
        "plays, %s\n",
        options_.seed, frames, e.clock().unscaledTime, seconds, seconds > 0 ? frames / seconds : 0.0,
        static_cast<long long>(soak_->gestures()), soak_->plays(), stop.c_str());
    for (auto& [scene, counts] : soak_->growth().scenes())
        std::printf("soak: %s\n", soak_->growth().Summary(scene).c_str());
    for (auto& f : soak_->failures()) std::fprintf(stderr, "FAILED soak: %s\n", f.c_str());
    return soak_->failures().empty() ? 0 : 1;
}

bool GameHost::ReachedLimit() const {
    const Clock& c = engine_->clock();
    if (options_.frames && c.frameCount >= *options_.frames) return true;
    if (options_.seconds && c.unscaledTime + 1e-6 >= *options_.seconds) return true;
    return engine_->quitRequested() || Device::quitRequested();
}

int GameHost::Run() {
    if (tour_) return RunTour();
    if (soak_) return RunSoak();
    if (options_.headless) {
        while (!ReachedLimit()) HeadlessFrame();
        TakeFinalScreenshot();
        return 0;
    }
    return RunWindow();
}

namespace {
// Under vsync presenting waits for the display's refresh itself: the loop's own wait stops this much
// short of a whole frame, or it would end just past a refresh and every frame would wait for the next.
constexpr auto kVsyncSlack = std::chrono::microseconds(1500);
constexpr int kBackgroundWaitMs = 250;
}  // namespace

// Real time: frames are capped at the target frame rate (60 when the platform sets none), by vsync
// where the display gives it and by sleeping otherwise. While the player is away (the window
// minimised or out of focus) the engine is paused and the loop only listens for the window's return.
int GameHost::RunWindow() {
    Engine& e = *engine_;
    RenderModule* render = RenderModule::Find();
    const bool vsync = render && render->device() && render->device()->vsync();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!ReachedLimit()) {
        if (Device::inBackground()) {
            IdleInBackground();
            last = clock::now();  // the time away is not played
            continue;
        }
        const int fps = Device::targetFrameRate() > 0 ? Device::targetFrameRate() : 60;
        auto period = std::chrono::microseconds(1'000'000 / fps);
        if (vsync) period -= kVsyncSlack;
        std::this_thread::sleep_until(last + period);
        auto now = clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        e.Frame(delta);
        ReportStartup();
    }
    TakeFinalScreenshot();
    return 0;
}

// One frame of no time after the next event (or a quarter of a second): the input step hears the
// window come back, and nothing is drawn, so nothing is presented while the game is away, except
// the same still picture again when the desktop uncovers the window and lost what it showed.
void GameHost::IdleInBackground() {
    RenderModule* render = RenderModule::Find();
    const bool uncovered = SdlEventSource::WaitForEvent(kBackgroundWaitMs);
    if (render) render->SetDrawOnDemand(!uncovered);
    engine_->Frame(0.f);
    if (render && !Device::inBackground()) render->SetDrawOnDemand(false);
}

void GameHost::ReportStartup() {
    if (!options_.startupReport || startupReported_) return;
    startupReported_ = true;
    startup_.Mark("first frame");
    std::printf("%s\n", startup_.Format().c_str());
    std::fflush(stdout);
}

void GameHost::TakeFinalScreenshot() {
    if (options_.screenshot.empty()) return;
    auto* r = RenderModule::Find();
    if (!r) return;
    // A window, or drawing on demand, writes the next frame's picture: draw one more.
    const bool nextFrame = r->backend() == RenderBackend::Window || r->settings().drawOnDemand;
    if (!r->Screenshot(options_.screenshot)) return;
    if (nextFrame) engine_->Frame(engine_->options().fixedFrameDelta);
    std::printf("screenshot: %s\n", options_.screenshot.c_str());
}

}  // namespace dino
