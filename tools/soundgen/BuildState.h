#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dino::soundgen {

// What the output folder holds: for each clip file written, a hash of everything that made it (its
// recipe, the format and the synthesizer itself). A clip whose hash is unchanged and whose file is
// still there is not rendered again. Kept as a small JSON file in the output folder.
class BuildState {
  public:
    static constexpr const char* kFileName = ".soundgen-state.json";

    // A missing or unreadable state file is an empty state: everything gets rebuilt.
    static BuildState Load(const std::filesystem::path& folder);
    void Save(const std::filesystem::path& folder) const;  // temporary file, then rename

    std::map<std::string, std::string>& files() { return files_; }  // file name -> hash
    const std::map<std::string, std::string>& files() const { return files_; }

    static std::string Hash(const std::string& text);

  private:
    std::map<std::string, std::string> files_;
};

}  // namespace dino::soundgen
