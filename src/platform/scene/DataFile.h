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
class DataFile {
public:
    static bool ReadScene(std::string_view text, const std::string& file, SceneData& out,
                          std::vector<std::string>& errors);
    static bool ReadTemplate(std::string_view text, const std::string& file, std::unique_ptr<SceneObject>& out,
                             std::vector<std::string>& errors);
    // One object tree in the template format, references inside the tree written as "#id".
    static std::string WriteTree(const SceneObject& root);
    // Joins errors into one message: the first few in full, then how many more.
    static std::string Summary(const std::vector<std::string>& errors);
};

}  // namespace dino
