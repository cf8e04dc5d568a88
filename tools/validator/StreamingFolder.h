#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/bundle/BundleManifest.h"

namespace dino::validate {

// The bundles of a streaming folder, opened on demand and kept: each one is read whole (every
// file's checksum) and its manifest parsed, as the game does when it fetches it.
class StreamingFolder {
  public:
    explicit StreamingFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // Null, with `why`, when the bundle's file is missing or not a sound bundle.
    const BundleManifest* Open(std::string_view bundle, std::string& why);
    // The bundle's own copy of its main file (the template or scene file it was packed from); null
    // when the bundle does not open.
    const std::string* MainFile(std::string_view bundle);

  private:
    struct Entry {
        bool ok = false;
        BundleManifest manifest;
        std::string mainFile;
        std::string why;
    };
    const Entry& Read(std::string_view bundle);

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> opened_;
};

}  // namespace dino::validate
