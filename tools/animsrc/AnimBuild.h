#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace dino::animsrc {

// The build step: every source into its controller and clips under the output folder, at the
// resource paths the source names ("<out>/Animations/Props/x.anim.json"). A file is rewritten only
// when its text changes, so the content copy and the game's caches see no false changes.
class AnimBuild {
  public:
    struct Options {
        std::filesystem::path resources;  // where the templates are read (assets/Resources)
        std::filesystem::path out;        // <build>/Resources
        std::vector<std::filesystem::path> sources;
    };
    struct Report {
        size_t files = 0, written = 0;
        std::vector<std::string> errors;  // one per broken source
    };

    static Report Run(const Options& options);
    // One source's outputs: resource-relative file name -> text. Throws SourceError.
    static std::vector<std::pair<std::string, std::string>> Build(const std::filesystem::path& resources,
                                                                  const std::string& text,
                                                                  const std::string& file);
};

}  // namespace dino::animsrc
