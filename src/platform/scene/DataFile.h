#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace dino {

class SceneObject;

struct SceneData {
    std::vector<std::unique_ptr<SceneObject>> roots;
    Vector2 gravity{0, -9.81f};
    Color backgroundColor{0.49f, 0.75f, 0.93f, 1};
};

// Reads and writes the JSON data files: scenes ({"objects": [...], "gravity", "backgroundColor"})
// and templates (one object). Reading validates everything; a file with any error is refused whole,
// and every error names the file, the JSON path and what was expected. Comments are allowed.
//
// An object may be a copy of a template: { "template": "Prefabs/Kit/apple_tree", "id": "tree",
// "name", "position", ... } with, besides the header keys and "children",
//   "components": [ ... ]   more components on the copy's root, after the template's own;
//   "overrides": { "TypeName": { field: value } }   fields of the root's first such component;
//   "set": { "Inner/Path": { "position": [2.8, 2.1], "TypeName": { field: value } } }   objects
//       inside the copy by their names from its root ("" is the root): lower-case keys are the
//       object's header (name, tag, layer, active, position, rotation, scale), capitalised keys one
//       of its components.
// References are "#id"; "#id/Inner/Path" is an object inside the object "#id" (ids inside a
// template are the template's own, so a scene reaches into a copy this way). Values in "components",
// "overrides" and "set" are read like any other field, so they may refer to the scene's objects.
class DataFile {
  public:
    static bool ReadScene(std::string_view text, const std::string& file, SceneData& out,
                          std::vector<std::string>& errors);
    static bool ReadTemplate(std::string_view text, const std::string& file,
                             std::unique_ptr<SceneObject>& out, std::vector<std::string>& errors);
    // One object tree in the template format, references inside the tree written as "#id".
    static std::string WriteTree(const SceneObject& root);
    // Joins errors into one message: the first few in full, then how many more.
    static std::string Summary(const std::vector<std::string>& errors);
};

}  // namespace dino
