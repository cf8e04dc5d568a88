#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dino {

// Walks an Ogg file's pages before any decoder sees it, so damaged data is refused with a message that
// says where, and nothing is allocated from sizes the file merely claims. Checks that the file is whole
// pages with good checksums of one logical stream ending in an end-of-stream page, and measures the
// three Vorbis header packets from the lacing values (a packet's size is the sum of its segments).
class OggPageScan {
  public:
    // Vorbis comment and setup headers are a few KiB in practice; anything past this is damage.
    static constexpr std::size_t kMaxHeaderPacket = std::size_t{1} << 20;

    // Also refuses a stream whose last granule position (its length in frames, as the file claims it)
    // is beyond `maxSeconds` at the identification header's rate. On failure returns false and sets
    // `reason` (without the source's name).
    static bool Check(std::span<const std::uint8_t> bytes, int maxSeconds, std::string& reason);
    // The Ogg page checksum (CRC-32, polynomial 0x04c11db7, not reflected, zero start) of `page` with
    // its checksum field taken as zero.
    static std::uint32_t Checksum(std::span<const std::uint8_t> page);
};

}  // namespace dino
