#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "validator/Finding.h"

namespace dino::validate {

// One name the game code asks for, found by the call shapes of CallShapes.cpp.
struct NameUse {
    NameKind kind = NameKind::AudioClip;
    std::string name;
    std::string file;  // as reported: "src/player/Player_Controller.cpp"
    int line = 0;
    std::string className;  // the class the file defines (its stem: one class per file)
    std::string receiver;   // the call's receiver text; empty for a bare literal
    // Animation states: the template named by the call whose arguments hold this one
    // (Create(parent, "x_load", [](SceneObject* go) { go->GetComponent<Animator>()->Play("X"); })).
    std::string withinTemplate;
    bool streamed = false;  // scenes: loaded with a stream style, so from a scene bundle

    std::string where() const { return file + ":" + std::to_string(line); }
};

// Finds asset names in C++ sources: string literals given to the calls of the shape table, and
// literals that are names by themselves. Names built at run time ("DragIdle0" + n) are not seen.
class SourceScanner {
  public:
    static std::vector<NameUse> ScanText(std::string_view text, const std::string& file);
    // Every .cpp and .h under `root`, in path order, named relative to root's parent, so the
    // folder "src" reports "src/core/App.cpp". Unreadable files go to `errors`.
    static std::vector<NameUse> ScanTree(const std::filesystem::path& root, std::vector<std::string>& errors);
};

}  // namespace dino::validate
