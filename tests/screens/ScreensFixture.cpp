/*
 * Drives whole screens without a window. SetUp builds a game, registers the front-end scenes from
 * the source assets and writes small level scenes into the game's data directory; Open then
 * activates one of them. The input helpers inject touches or keys and step frames so that the game
 * reacts, and the query helpers read the mixer, the world and the level loader. SetUp has to run
 * before the other helpers, since they go through the game it creates.
 */
#include "ScreensFixture.h"

#include <fstream>

#include "core/App.h"
#include "core/FadeScene.h"
#include "core/HeadlessFadeDrawer.h"
#include "core/MgrLevel.h"
#include "platform/audio/AudioModule.h"
#include "platform/device/Device.h"
#include "platform/input/InputModule.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

namespace dino::test {

namespace fs = std::filesystem;

namespace {
const char* const kFrontEnd[] = {"splash", "logo", "title", "select", "Loading"};
const char* const kLevels[] = {"Forest", "Mountain", "SkyIsland"};
constexpr int kFinger = 0;
// The title and the selection carry the promotion button: a refused loopback address (the discard
// port) leaves it out at once instead of asking a resolver for the editions' servers.
constexpr const char* kNoPromotionService = "http://127.0.0.1:9/ad/";
}  // namespace

// Table tests also call this by hand, on top of the call the test framework makes, so it must cope
// with a game that is still alive. The device state, the override and the fade drawer are put in
// place before the new game is constructed. The back-key type is not reset here: a type set
// earlier on the same fixture is written into the new level files too.
void ScreensTest::SetUp() {
    game.reset();  // a table of cases starts afresh per case
    Device::ResetForTests();
    ASSERT_TRUE(App::ApplyOverrides({"--promo-url", kNoPromotionService}));
    FadeScene::SetDrawer(std::make_shared<HeadlessFadeDrawer>());
    game = std::make_unique<HeadlessGame>();
    levels_ = game->dataDir() / "levels";
    fs::create_directories(levels_);
    const fs::path scenes = fs::path(DINO_SOURCE_DIR) / "assets/Scenes";
    for (const char* name : kFrontEnd)
        game->scenes().AddScene(name, scenes / (std::string(name) + ".scene.json"));
    for (const char* name : kLevels) WriteLevel(name);
}

void ScreensTest::TearDown() {
    // The game goes first, while the drawer and device state it ran with are still in place.
    game.reset();
    FadeScene::SetDrawer(nullptr);
    Device::ResetForTests();
    App::ApplyOverrides({});
}

void ScreensTest::WriteLevel(const std::string& name) {
    const fs::path file = levels_ / (name + ".scene.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is registered below. The back type is spliced in unescaped and must not
    // hold a quote or backslash.
    std::ofstream(file) << R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 4 }, { "type": "UICamera" } ] },
      { "template": "Prefabs/UI/level_ui", "name": "UI Root" },
      { "name": "Back", "components": [ { "type": "QuitApp", "_BackType": ")"
                        << levelBack_ << R"(" } ] } ] })";
    game->scenes().AddScene(name, file);
}

// Rewrites and registers the levels again, so it needs the game from SetUp and belongs before the
// Open that should show the new type.
void ScreensTest::SetLevelBackType(const std::string& backType) {
    levelBack_ = backType;
    for (const char* name : kLevels) WriteLevel(name);
}

// A failed assertion here leaves only this helper; the calling test carries on after it. The one
// frame stepped lets the new scene run before the test looks at it.
void ScreensTest::Open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(game->scenes().LoadSceneNow(scene, &error)) << error;
    game->StepFrames(1);
}

void ScreensTest::Press(SceneObject& target, const Camera* camera) {
    auto* input = game->engine().FindModule<InputModule>();
    ASSERT_TRUE(input->InjectTouchDownAt(kFinger, target.transform().position(), camera));
    game->StepFrames(2);
}

// Reads the target's position anew, so the target must have survived the press. Where the press
// may destroy it, use Tap, which keeps the position from before.
void ScreensTest::Release(SceneObject& target, const Camera* camera) {
    auto* input = game->engine().FindModule<InputModule>();
    ASSERT_TRUE(input->InjectTouchUpAt(kFinger, target.transform().position(), camera));
    game->StepFrames(1);
}

// The finger lifts where it went down: the press may take the target away (the logo leaving).
void ScreensTest::Tap(SceneObject& target, const Camera* camera) {
    auto* input = game->engine().FindModule<InputModule>();
    const Vector3 at = target.transform().position();
    ASSERT_TRUE(input->InjectTouchDownAt(kFinger, at, camera));
    game->StepFrames(2);
    ASSERT_TRUE(input->InjectTouchUpAt(kFinger, at, camera));
    game->StepFrames(1);
}

const Camera* ScreensTest::UiCamera() {
    return game->Find("UI Root/UI Camera").GetComponent<Camera>();
}

void ScreensTest::HoldBack(int frames) {
    auto* input = game->engine().FindModule<InputModule>();
    // The key goes down once and stays down while the frames pass, so a handler that acts on every
    // held frame would show up as repeated loads or views.
    input->InjectKeyDown(Key::Back);
    game->StepFrames(frames);
    input->InjectKeyUp(Key::Back);
    game->StepFrames(1);
}

int ScreensTest::Starts(const std::string& clip) const {
    int n = 0;
    // Adds the comparison result, 1 for a matching name and 0 otherwise.
    for (const auto& s : AudioModule::Find()->mixer().StartedSince(0)) n += s.name == clip;
    return n;
}

double ScreensTest::FirstStart(const std::string& clip) const {
    for (const auto& s : AudioModule::Find()->mixer().StartedSince(0))
        if (s.name == clip) return s.time;
    // Negative, so that it can't be taken for a start at time 0.
    return -1;
}

std::string ScreensTest::ActiveScene() const {
    return World::current->activeScene().name();
}

// The active scene is read again at each check. The result is false if the scene has not come up
// within the given seconds, so callers assert on it.
bool ScreensTest::StepUntilScene(const std::string& scene, float seconds) {
    return game->StepUntil([&] { return ActiveScene() == scene; }, seconds);
}

MgrLevel* ScreensTest::Level() {
    return App::MgrLevel();
}

}  // namespace dino::test
