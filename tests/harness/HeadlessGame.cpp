/*
 * Builds an engine without a window around a fresh temporary folder and drives it frame by frame
 * for a test. The constructor resets device, settings and resources before the engine exists, and
 * the destructor undoes this in reverse, engine first. Scene files go through the text loader, and
 * field reads go through the object lookup. Lookup and load problems are recorded as non-fatal
 * test failures, so callers still get a value back and run on.
 */
#include "harness/HeadlessGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "runtime/Runtime.h"

namespace dino {

namespace {
std::filesystem::path MakeTempDir() {
    auto base = std::filesystem::temp_directory_path();
    std::string tmpl = (base / "dino-test-XXXXXX").string();
    // mkdtemp writes the unique name into tmpl itself, hence the mutable string; on failure the
    // fixed, shared folder name is used.
    if (!mkdtemp(tmpl.data())) return base / "dino-test";
    return tmpl;
}
}  // namespace

HeadlessGame::HeadlessGame(HarnessOptions o) {
    dataDir_ = MakeTempDir();
    Device::ResetForTests();
    Settings::Open(dataDir_);
    Resources::SetRoot(o.resources.empty() ? std::filesystem::path(DINO_BINARY_DIR) / "Resources"
                                           : o.resources);
    Resources::ClearCache();
    engine_ = std::make_unique<Engine>(
        EngineOptions{.headless = true, .fixedFrameDelta = o.frameDelta, .seed = o.seed});
    InstallRuntime(*engine_, RuntimeOptions{.headless = true, .render = {.backend = o.backend}});
    scenes_ = engine_->FindModule<SceneManager>();
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
    Resources::ClearCache();
    Settings::Close();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

bool HeadlessGame::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = engine_->clock().time + maxSeconds;
    // The condition is tested before the deadline, so one that already holds steps no frame, and
    // one met by the last frame still counts.
    while (!done()) {
        if (engine_->clock().time >= end) return false;
        engine_->Frame(engine_->options().fixedFrameDelta);
    }
    return true;
}

bool HeadlessGame::LoadSceneText(std::string_view text, std::string_view name) {
    std::string err;
    bool ok = scenes_->LoadSceneFromText(name, text, &err);
    if (!ok) ADD_FAILURE() << err;
    return ok;
}

bool HeadlessGame::LoadSceneFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Two stems strip both extensions: playground.scene.json becomes playground.
    return LoadSceneText(ss.str(), file.stem().stem().string());
}

SceneObject& HeadlessGame::Find(std::string_view nameOrPath) {
    SceneObject* o = SceneObject::Find(nameOrPath);
    if (!o) {
        ADD_FAILURE() << "no active object \"" << nameOrPath << "\"";
        // Gives the returned reference something to bind to; being static, it is shared by later
        // failed lookups, along with changes made to it.
        static SceneObject missing("missing");
        return missing;
    }
    return *o;
}

std::string HeadlessGame::Field(std::string_view objectPath, std::string_view type, std::string_view field) {
    SceneObject& o = Find(objectPath);
    for (auto& c : o.components()) {
        // Components without a registered type are skipped; the first one whose type name matches
        // answers.
        if (!c->type() || c->type()->name() != type) continue;
        std::string out, err;
        if (!GetFieldJson(*c, field, out, &err)) ADD_FAILURE() << err;
        return out;
    }
    ADD_FAILURE() << o.path() << " has no " << type;
    return {};
}

}  // namespace dino
