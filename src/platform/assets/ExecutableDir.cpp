/*
 * Finds the program's folder by reading the /proc/self/exe link.
 */
#include "platform/assets/ExecutableDir.h"

#include <system_error>

namespace dino {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The error_code overloads do not throw; if this one fails as well, the path is empty.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace dino
