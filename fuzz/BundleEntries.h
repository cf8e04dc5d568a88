#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bundle/ZipArchive.h"

namespace dino::fuzz {

// The files of a bundle as one flat input, so a fuzzer mutates the contents rather than the zip
// layer: each file is its name, a '\n', its size (4 bytes, little-endian) and that many bytes; a size
// past the end takes what is left. At most kMaxEntries files.
class BundleEntries {
  public:
    static constexpr std::size_t kMaxEntries = 64;

    static std::vector<ZipArchive::Entry> Parse(const std::uint8_t* data, std::size_t size);
    static std::vector<std::uint8_t> Write(const std::vector<ZipArchive::Entry>& entries);
};

}  // namespace dino::fuzz
