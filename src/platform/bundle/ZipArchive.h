#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace dino {

// The container of asset bundles: a zip archive, read from and built in memory (libzip). Reading
// unpacks every file at once and checks each one's CRC, so a damaged archive is refused whole instead
// of failing on the first asset asked for.
class ZipArchive {
  public:
    using Files = std::map<std::string, std::vector<uint8_t>, std::less<>>;
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
        bool compress = true;  // false for data that is compressed already (PNG, Ogg)
    };
    // A bundle is a few MB; this refuses an archive that claims to unpack to far more.
    static constexpr size_t kMaxUnpackedBytes = size_t(512) << 20;

    // False, with `error` naming the check that failed, for anything that is not a sound zip archive.
    static bool Read(std::span<const uint8_t> bytes, Files& out, std::string& error);
    // Entries in the given order, with fixed timestamps: the same content gives the same bytes.
    static bool Build(const std::vector<Entry>& entries, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace dino
