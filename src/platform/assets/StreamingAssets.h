#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace dino {

// The streaming folder: one asset bundle file per template and per level scene, flat, each named
// after its bundle plus kBundleSuffix. Default "<folder of the executable>/StreamingAssets"; the
// app's --streaming option overrides it.
class StreamingAssets {
  public:
    // Eight characters beginning with a dot, the same for template bundles and scene bundles.
    static constexpr const char* kBundleSuffix = ".dinobnd";

    static void SetPath(std::filesystem::path folder);
    static const std::filesystem::path& path();
    static std::filesystem::path DefaultPath();

    // Base address of the folder, ending in "/": "file://" + path + "/" on desktop (and iOS); on
    // Android the path is already an address into the package, so no "file://" is put before it.
    static std::string url();
    // url() + bundle name + kBundleSuffix.
    static std::string BundleAddress(std::string_view bundleName);
    // The file of a bundle on this machine: path() / (name + kBundleSuffix).
    static std::filesystem::path BundleFile(std::string_view bundleName);
};

}  // namespace dino
