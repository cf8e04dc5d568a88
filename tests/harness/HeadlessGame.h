#pragma once
// A headless engine for tests: fixed frame delta, seeded random source, temporary data folder
// (settings), a scene manager, and helpers to step time, load scenes and read fields by name.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSettings.h"

namespace dino {

class Component;
class SceneManager;
class SceneObject;

struct HarnessOptions {
    float frameDelta = 1.f / 60.f;
    uint32_t seed = 1;
    std::filesystem::path resources;              // default: the build's Resources (art and sounds built)
    RenderBackend backend = RenderBackend::None;  // Offscreen for tests that look at pixels
};

class HeadlessGame {
  public:
    explicit HeadlessGame(HarnessOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return *engine_; }
    SceneManager& scenes() { return *scenes_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void StepFrames(int n) { engine_->RunFrames(n); }
    void StepSeconds(float s) { engine_->RunSeconds(s); }
    // Steps frames until `done` holds or `maxSeconds` of game time passed; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);

    // Activates a scene at once; fails the current test with the loader's message when it is refused.
    bool LoadSceneText(std::string_view text, std::string_view name = "test");
    bool LoadSceneFile(const std::filesystem::path& file);

    // An active object by name or path; fails the current test when it is missing.
    SceneObject& Find(std::string_view nameOrPath);
    // A field of a registered component on an object, as JSON text ("3", "\"Idle\"", "[1,2]").
    std::string Field(std::string_view objectPath, std::string_view type, std::string_view field);

  private:
    std::unique_ptr<Engine> engine_;
    SceneManager* scenes_ = nullptr;
    std::filesystem::path dataDir_;
};

}  // namespace dino
