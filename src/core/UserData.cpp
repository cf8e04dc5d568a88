/*
 * Derives the core's write locations from the settings file's path: the cache sits beside that
 * file, and an empty path leaves no cache, so clearing does nothing.
 */
#include "core/UserData.h"

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsStore.h"

namespace dino {

std::filesystem::path UserData::Folder() {
    const auto& file = Settings::Instance().filePath();
    return file.empty() ? std::filesystem::path() : file.parent_path();
}

std::optional<DownloadCache> UserData::BundleCache() {
    auto folder = Folder();
    if (folder.empty()) return std::nullopt;
    return DownloadCache(folder / "BundleCache");
}

void UserData::ClearBundleCache() {
    if (auto cache = BundleCache()) cache->Clear();
}

}  // namespace dino
