/*
 * Builds the world each core test runs in: temporary folders filled with fixture files and
 * generated media, and a headless game on top of them. Start shuts down the previous game, fills
 * the resources folder, sets the static hooks, creates the game and makes "levela" the active
 * scene. The two Pack helpers read that filled folder or the fixture scenes and write bundles into
 * the streaming folder the game was pointed at, so they belong after Start. TearDown ends the game
 * before it clears the static hooks, which would otherwise reach into the next test.
 */
#include "CoreFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "CoreScripts.h"
#include "core/Analytic.h"
#include "core/App.h"
#include "core/FadeScene.h"
#include "core/HeadlessFadeDrawer.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrTool.h"
#include "core/MyDebug.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/BundlePacker.h"
#include "platform/motion/TweenModule.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"

namespace dino::test {

namespace fs = std::filesystem;

// The process id separates test programs running side by side, the counter separates folders
// within one: the first three folders of process 4711 end in 4711_0, 4711_1 and 4711_2.
TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("dino_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(const std::string& relative, const std::string& content) const {
    auto file = path_ / relative;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the content is written
    // out before the path is returned. Binary mode keeps sound data from being altered as line
    // ends.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

// Writes a 44-byte header and then two bytes per frame. Half a second at 8000 Hz gives 4000
// frames, 8000 data bytes and 8044 bytes in all.
std::string MakeWav(double seconds, int rate) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::string b;
    auto u32 = [&](uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first whatever the host's own
        // order.
        for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        b += static_cast<char>(v);
        b += static_cast<char>(v >> 8);
    };
    b += "RIFF";
    // This size leaves out the eight bytes up to and including itself: 44 - 8 = 36, plus the
    // samples, so 8036 for 4000 frames.
    u32(36 + frames * 2);
    b += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per frame, 16000 at 8000 Hz. Bytes per frame and
    // bits per sample follow.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    b += "data";
    u32(frames * 2);
    // The sine advances 0.3 radians a frame, about 382 Hz at 8000 Hz, with a peak of 1000 out of
    // 32767. Samples pass through int16_t first because converting a negative double straight to
    // an unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.3))));
    return b;
}

void WritePng(const fs::path& file) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT returns from this helper alone; the caller runs on with the failure
    // recorded.
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

fs::path CoreTest::FixtureDir() {
    return fs::path(DINO_SOURCE_DIR) / "tests/core/fixtures";
}

void CoreTest::Start(const std::string& assetSource, const fs::path& dataDir) {
    game.reset();
    // Start may run several times in one test over the same folder, hence the overwriting. Files a
    // test added under other names stay there.
    fs::copy(FixtureDir() / "Resources", resources.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(DINO_SOURCE_DIR) / "assets/Resources/App.prefab.json",
                  resources.path() / "App.prefab.json", fs::copy_options::overwrite_existing);
    fs::create_directories(resources.path() / "Prefabs");
    fs::copy_file(fs::path(DINO_SOURCE_DIR) / "assets/Resources/Prefabs/Gestures.prefab.json",
                  resources.path() / "Prefabs/Gestures.prefab.json", fs::copy_options::overwrite_existing);
    WritePng(resources.path() / "Textures/dot.png");
    resources.Write("Audios/thud.wav", MakeWav(0.5));
    resources.Write("Audios/ding.wav", MakeWav(0.5));
    resources.Write("Audios/loop.wav", MakeWav(1.0));

    // Overrides, drawer and QuitApp's fields are static and outlive a game, so they are set before
    // the new one is created and its scripts can run.
    App::ApplyOverrides({"--asset-source", assetSource});
    fade = std::make_shared<HeadlessFadeDrawer>();
    FadeScene::SetDrawer(fade);
    QuitApp::backHeld = false;
    QuitApp::attempts = 0;

    game = std::make_unique<HeadlessGame>(HarnessOptions{.resources = resources.path()});
    // With the default empty path the settings are left as the new game has them.
    if (!dataDir.empty()) Settings::Open(dataDir);
    StreamingAssets::SetPath(streaming.path());
    if (!game->engine().FindModule<TweenModule>()) game->engine().AddModule(std::make_unique<TweenModule>());
    std::string error;
    // If this fails during SetUp, gtest skips the test body. A test that calls Start itself
    // carries on after the call and has to check what it needs.
    ASSERT_TRUE(game->scenes().LoadBuildList(FixtureDir() / "Scenes", &error)) << error;
    ASSERT_TRUE(game->scenes().LoadSceneNow("levela", &error)) << error;
}

void CoreTest::TearDown() {
    game.reset();
    App::ApplyOverrides({});
    FadeScene::SetDrawer(nullptr);
    MyDebug::SetGui(nullptr);
    Analytic::SetSink(nullptr);
    MgrTool::SetGestureFinder(nullptr);
    MgrPrefab::SetUiRootFinder(nullptr);
    MgrLevel::SetWidgetReleaser(nullptr);
    QuitApp::backHeld = false;
}

// The name is relative to "Prefabs/" in the resources folder: "prop_load" packs
// "Prefabs/prop_load".
void CoreTest::PackTemplateBundle(const std::string& name) {
    std::string error;
    ASSERT_TRUE(BundlePacker::Write({.resources = resources.path(), .templatePath = "Prefabs/" + name},
                                    streaming.path(), error))
        << error;
}

void CoreTest::PackSceneBundle(const std::string& scene) {
    std::ifstream in(FixtureDir() / "Scenes" / (scene + ".scene.json"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Every fixture scene ends its object list with "] }".
    const auto end = text.rfind(']');
    ASSERT_NE(end, std::string::npos);
    // The text goes in before the last bracket, turning "[ {..} ]" into "[ {..} , { "name":
    // "Bundled" } ]". The leading comma means the scene must already hold at least one object.
    text.insert(end, R"(, { "name": "Bundled" } )");
    // The changed copy goes to the scratch folder, so neither the fixture nor the game's resources
    // see the extra object.
    auto file = scratch.Write(scene + ".scene.json", text);
    std::string error;
    ASSERT_TRUE(
        BundlePacker::Write({.resources = resources.path(), .sceneFile = file}, streaming.path(), error))
        << error;
}

std::string CoreTest::ActiveScene() const {
    return World::current->activeScene().name();
}

}  // namespace dino::test
