#pragma once
#include <cstdint>
#include <span>

namespace dino::fuzz {

// Opens the bytes as a bundle and, when it opens, decodes every asset it lists (a level's scene: switched
// to), then unloads it with everything it loaded: what a level or a downloaded template goes through.
void UseBundle(std::span<const std::uint8_t> bytes);

}  // namespace dino::fuzz
