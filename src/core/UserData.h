#pragma once
#include <filesystem>
#include <optional>

#include "platform/net/DownloadCache.h"

namespace dino {

// Where the core keeps what it writes: the user data folder the settings were opened with (the app's
// --data-dir, or the per-user default), and the download cache of bundles inside it.
class UserData {
  public:
    // Empty when the settings live in memory only (no folder to write to).
    static std::filesystem::path Folder();
    // The engine's download cache of bundles, "<data folder>/BundleCache"; none without a folder.
    static std::optional<DownloadCache> BundleCache();
    // Empties the download cache of bundles (nothing without a folder).
    static void ClearBundleCache();
};

}  // namespace dino
