#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/time/AsyncOperation.h"

namespace dino {

class Scene;

// An asynchronous scene load: progress runs to 0.9 once the scene is read, and stops there while
// activation is held back (allowSceneActivation = false); the switch happens at the end of a frame.
// A load still pending when another switch happens (a LoadScene, or another asynchronous load
// activating first) is dropped: it finishes with an error and never switches.
class SceneLoadOperation final : public AsyncOperation {
  public:
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    void Progress(float p) { SetProgress(p); }
    void Finish(std::string error) { Complete(std::move(error)); }
};

// The build's list of scenes and the switching between them. A scene's text comes from its file
// (Scenes/<name>.scene.json) or from a registered source (a scene bundle).
class SceneManager final : public EngineModule {
  public:
    using Source = std::function<bool(std::string& text, std::string& fileName, std::string& error)>;
    using LoadedListener = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager() override;
    static SceneManager* current;

    // Reads "<dir>/scenes.json" ({"scenes": ["splash", "logo", ...]}, first is the first scene).
    bool LoadBuildList(const std::filesystem::path& scenesDir, std::string* error = nullptr);
    void AddScene(std::string name, std::filesystem::path file);
    void AddSceneSource(std::string name, Source source);
    void RemoveSceneSource(std::string_view name);
    bool HasScene(std::string_view name) const;
    const std::vector<std::string>& buildOrder() const { return order_; }

    // Switches at the end of this frame. False (and an error logged) for a name not in the build.
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Reads and activates at once (the first scene at start-up). A broken scene leaves the current one
    // in place; `error` says what and where.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    // A scene given as text (tests, tools); activated at once.
    bool LoadSceneFromText(std::string_view name, std::string_view text, std::string* error = nullptr);

    const std::string& activeSceneName() const;
    int AddSceneLoadedListener(LoadedListener l);
    void RemoveSceneLoadedListener(int id);

    void OnEndOfFrame() override;

  private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
        Source source;
    };
    const Entry* Find(std::string_view name) const;
    bool Read(const Entry& e, struct SceneData& out, std::string& error);
    void Activate(const std::string& name, const std::string& path, struct SceneData& data);

    std::vector<Entry> entries_;
    std::vector<std::string> order_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
    std::string pending_;
    struct Async {
        std::shared_ptr<SceneLoadOperation> op;
        std::unique_ptr<struct SceneData> data;
        std::string path;
        bool read = false;
    };
    std::vector<Async> async_;
};

}  // namespace dino
