/*
 * Registers a loader for template assets during static initialisation and holds the tree such an
 * asset owns. The loader turns the bytes into text, has DataFile build the tree, and moves it into
 * a new Template.
 */
#include "platform/scene/Template.h"

#include "platform/assets/AssetLoader.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"

namespace dino {

namespace {
// Templates live in the resources as "<path>.prefab.json".
[[maybe_unused]] const bool kRegistered = [] {
    AssetLoaders::Register(
        {Template::kAssetType,
         {".prefab.json"},
         [](std::string_view path, const std::vector<uint8_t>& bytes,
            std::string& error) -> std::shared_ptr<Asset> {
             std::unique_ptr<SceneObject> root;
             std::vector<std::string> errors;
             std::string text(bytes.begin(), bytes.end());
             if (!DataFile::ReadTemplate(text, std::string(path) + ".prefab.json", root, errors)) {
                 error = DataFile::Summary(errors);
                 return nullptr;
             }
             return std::make_shared<Template>(std::move(root));
         }});
    return true;
}();
}  // namespace

}  // namespace dino

namespace dino {
Template::Template(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}
// Defined here because unique_ptr needs the complete SceneObject to delete it.
Template::~Template() = default;
// From here on root() would dereference null, so check empty() first.
void Template::OnRelease() {
    root_.reset();
}
}  // namespace dino
