/*
 * Keeps one folder for the whole process and builds bundle paths and addresses from it on each
 * call. A SetPath therefore shows in the next result, while strings already returned keep the old
 * folder.
 */
#include "platform/assets/StreamingAssets.h"

#include "platform/assets/ExecutableDir.h"
#include "platform/device/Device.h"

namespace dino {

namespace {
// Built on first use, so even a first SetPath computes the default before replacing it.
std::filesystem::path& Folder() {
    static std::filesystem::path p = StreamingAssets::DefaultPath();
    return p;
}
}  // namespace

std::filesystem::path StreamingAssets::DefaultPath() {
    return ExecutableDir() / "StreamingAssets";
}
void StreamingAssets::SetPath(std::filesystem::path folder) {
    Folder() = std::move(folder);
}
const std::filesystem::path& StreamingAssets::path() {
    return Folder();
}

std::string StreamingAssets::url() {
    std::string base = Folder().string() + "/";
    return Device::platform() == Platform::Android ? base : "file://" + base;
}

std::string StreamingAssets::BundleAddress(std::string_view bundleName) {
    return url() + std::string(bundleName) + kBundleSuffix;
}

std::filesystem::path StreamingAssets::BundleFile(std::string_view bundleName) {
    return Folder() / (std::string(bundleName) + kBundleSuffix);
}

}  // namespace dino
