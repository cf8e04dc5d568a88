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
    // Templates: given to a call that makes a load animation object under a parent
    // (CreateLoad(parent, "x_load", ...), MgrPrefab()->Create(parent, "x_load", ...)).
    bool loadObject = false;

    std::string where() const { return file + ":" + std::to_string(line); }
};

// A field a script declares as one the scenes must set: `Required<Ref<SceneObject>> _StartPos;`.
struct RequiredDecl {
    std::string className;  // the class whose body declares it
    std::string field;
    std::string file;
    int line = 0;

    std::string where() const { return file + ":" + std::to_string(line); }
};

// What one scan of the sources found.
struct SourceScan {
    std::vector<NameUse> uses;
    // Calls of the shape table whose name argument is neither a literal nor a constant of the file
    // (a parameter, a string built at run time): their names cannot be checked. `name` is the
    // argument as written.
    std::vector<NameUse> unresolved;
    std::vector<RequiredDecl> required;

    void Append(SourceScan&& more);
};

// Finds asset names in C++ sources: string literals given to the calls of the shape table, named
// constants of the same file initialised by a literal (`constexpr const char* kState = "Idle";`)
// given to them, and literals that are names by themselves. Names built at run time
// ("DragIdle0" + n) are not seen. Also reads the declarations of required fields.
class SourceScanner {
  public:
    static std::vector<NameUse> ScanText(std::string_view text, const std::string& file);
    static SourceScan ScanAll(std::string_view text, const std::string& file);
    // Every .cpp and .h under `root`, in path order, named relative to root's parent, so the
    // folder "src" reports "src/core/App.cpp". Unreadable files go to `errors`.
    static std::vector<NameUse> ScanTree(const std::filesystem::path& root, std::vector<std::string>& errors);
    static SourceScan ScanTreeAll(const std::filesystem::path& root, std::vector<std::string>& errors);
};

}  // namespace dino::validate
