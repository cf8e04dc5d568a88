#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dino {
class Engine;
}

namespace dino::fuzz {

// The process-wide game a fuzz target feeds its reader in: a headless engine with every service, the
// packaged resources at the build's Resources folder (or $DINO_FUZZ_RESOURCES), and the log kept off
// stderr (unless $DINO_FUZZ_LOG is 1) so the clean errors of millions of bad inputs cost nothing. Made on
// first use, never torn down.
Engine& Host();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

}  // namespace dino::fuzz
