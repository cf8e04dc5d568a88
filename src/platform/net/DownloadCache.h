#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/WebRequest.h"

namespace dino {

// Downloaded files kept on disk by address and version, one copy per address: storing a new version
// replaces the old one. Files are named from a hash of the address (the address is outside input and
// never becomes a path); each file also records its address and version, which every read checks.
class DownloadCache {
  public:
    // `folder` belongs to the cache (the engine uses one under the user data folder); it is made on
    // the first store.
    explicit DownloadCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    bool Has(std::string_view address, std::uint32_t version) const;
    // The stored body, or std::nullopt when there is none for this version. A damaged file counts as
    // none and is removed with a warning.
    std::optional<std::string> Load(std::string_view address, std::uint32_t version) const;
    // Writes a temporary file and renames it into place, so a crash never leaves half a copy.
    // Returns an empty string, or what went wrong.
    std::string Store(std::string_view address, std::uint32_t version, std::string_view body) const;
    // Removes every stored copy.
    void Clear() const;

    // The cached copy as an already answered request when there is one; otherwise a download that is
    // stored when it succeeds, before any other completion handler runs.
    std::shared_ptr<WebRequest> Fetch(const std::string& address, std::uint32_t version,
                                      WebRequestOptions options = {}) const;

    // The file that holds the copy of `address`.
    std::filesystem::path PathFor(std::string_view address) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace dino
