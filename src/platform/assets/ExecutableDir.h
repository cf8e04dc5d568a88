#pragma once
#include <filesystem>

namespace dino {

// The folder of the running program (/proc/self/exe); the working directory when that cannot be read.
// The packaged folders (Resources/, StreamingAssets/) sit beside the executable by default.
std::filesystem::path ExecutableDir();

}  // namespace dino
