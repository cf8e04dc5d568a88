#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Registry.h"
#include "validator/Finding.h"

namespace dino {
class AnimatorController;
class SceneObject;
class Template;
}  // namespace dino

namespace dino::validate {

// One object of a loaded data file and where it is written there.
struct ObjectInfo {
    const SceneObject* object = nullptr;
    // "objects[2].children[0]"; an object that came with a template copy is named from the copy:
    // "objects[2] > Head/Eye".
    std::string jsonPath;
};

// A scene of the build list or a template of the resources, loaded by the game's own reader.
struct DataFileInfo {
    std::string file;                 // "Scenes/level1.scene.json", "Prefabs/player_load.prefab.json"
    std::string templatePath;         // templates: the resource path, "Prefabs/player_load"
    std::vector<ObjectInfo> objects;  // every object of the file, depth first

    // "Scenes/level1.scene.json: objects[2] (Tree)", for messages.
    std::string Where(const ObjectInfo& o) const;
};

struct ControllerInfo {
    std::string path;  // resource path
    std::shared_ptr<AnimatorController> controller;
    std::vector<std::string> states;  // in file order
};

struct ClipEvent {
    size_t index = 0;  // in the clip file's "events" array
    std::string method;
    MethodArg::Kind arg = MethodArg::Kind::None;
};

struct ClipInfo {
    std::string path;  // resource path
    std::vector<ClipEvent> events;
};

// Everything the game ships, loaded through the engine's loaders: every file of the resources
// folder that a registered asset loader reads (templates, sprites, textures, clips, controllers,
// atlases, sounds), and every scene of the build list. What fails to load becomes a finding with
// the loader's own message (file, JSON path, what was expected).
class ContentIndex {
  public:
    ContentIndex();
    ~ContentIndex();
    ContentIndex(const ContentIndex&) = delete;
    ContentIndex& operator=(const ContentIndex&) = delete;

    // Sets the engine's resources root to `resources` for as long as the index is used.
    void Load(const std::filesystem::path& resources, const std::filesystem::path& scenes,
              std::vector<Finding>& findings);

    const std::vector<std::string>& buildList() const { return buildList_; }
    bool InBuildList(std::string_view scene) const;
    const std::vector<DataFileInfo>& files() const { return files_; }
    const DataFileInfo* TemplateFile(std::string_view resourcePath) const;
    // Resource paths of the templates under "Prefabs/".
    std::vector<std::string> PrefabTemplates() const;

    const ControllerInfo* Controller(const AnimatorController* c) const;
    const std::map<std::string, ControllerInfo>& controllers() const { return controllers_; }
    const ClipInfo* Clip(std::string_view resourcePath) const;

    size_t assetCount() const { return assetCount_; }
    size_t AssetCount(std::string_view type) const;

  private:
    void LoadResources(std::vector<Finding>& findings);
    void LoadAsset(const std::string& type, const std::string& path, const std::string& file,
                   std::vector<Finding>& findings);
    void LoadScenes(const std::filesystem::path& scenes, std::vector<Finding>& findings);

    std::filesystem::path resources_;
    std::vector<std::string> buildList_;
    std::vector<DataFileInfo> files_;
    std::vector<std::shared_ptr<Template>> templates_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::map<std::string, ControllerInfo> controllers_;
    std::map<std::string, ClipInfo, std::less<>> clips_;
    std::map<std::string, size_t, std::less<>> countByType_;
    size_t assetCount_ = 0;
};

}  // namespace dino::validate
