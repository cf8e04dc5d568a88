/*
 * Check steps through the buffer page by page, proving that the header, segment table and body fit
 * before it reads them, then comparing the checksum and the stream serial. Along the way it counts
 * the header packets and remembers the latest page's flags and granule position. The rules about
 * the whole stream come after the loop, since only then is the last page known. The first failure
 * ends the walk.
 */
#include "platform/audio/OggPageScan.h"

#include <array>
#include <cstring>

namespace dino {

namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr std::uint8_t kEndOfStream = 0x04;

// Built byte by byte, so neither the alignment of the data nor the host's byte order matters.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

const std::array<std::uint32_t, 256>& ChecksumTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The index enters at the top of the register and is shifted out in eight steps; entry
            // 1 comes out as 0x04c11db7.
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

const char* HeaderName(int packet) {
    return packet == 0 ? "identification" : packet == 1 ? "comment" : "setup";
}

}  // namespace

std::uint32_t OggPageScan::Checksum(std::span<const std::uint8_t> page) {
    const auto& table = ChecksumTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = (i >= kChecksumAt && i < kChecksumAt + 4) ? 0 : page[i];
        // The register's top byte, mixed with the input byte, picks the entry that stands for
        // eight single-bit steps.
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

bool OggPageScan::Check(std::span<const std::uint8_t> b, int maxSeconds, std::string& reason) {
    std::size_t off = 0;
    std::uint8_t lastFlags = 0;
    std::uint64_t lastGranule = 0;
    std::uint32_t rate = 0;  // from the identification header, which starts the first page's body
    std::uint32_t serial = 0;
    int packet = 0;              // which header packet the next segment belongs to (3: past the headers)
    std::size_t packetSize = 0;  // bytes of that packet so far
    while (off < b.size()) {
        const std::string at = " at byte " + std::to_string(off);
        // The first test must come first: it guards the read of the segment count at offset 26.
        // With 30 segments, 57 bytes have to remain.
        if (b.size() - off < kPageHeader || b.size() - off < kPageHeader + b[off + 26]) {
            reason = "the Ogg file is truncated (page header" + at + " is cut off)";
            return false;
        }
        if (std::memcmp(&b[off], "OggS", 4) != 0 || b[off + 4] != 0) {
            reason = "the Ogg file is corrupt (no page" + at + ")";
            return false;
        }
        const std::size_t segments = b[off + 26];
        const std::uint8_t* lacing = &b[off + kPageHeader];
        std::size_t body = 0;
        // Lacing values 255, 255, 10 give a body of 520 bytes and a page of 27 + 3 + 520 = 550.
        for (std::size_t i = 0; i < segments; ++i) body += lacing[i];
        const std::size_t page = kPageHeader + segments + body;
        if (b.size() - off < page) {
            reason = "the Ogg file is truncated (page" + at + " is cut off)";
            return false;
        }
        if (Checksum(b.subspan(off, page)) != ReadU32(&b[off + kChecksumAt])) {
            reason = "the Ogg file is corrupt (page" + at + " fails its checksum)";
            return false;
        }
        const std::uint32_t pageSerial = ReadU32(&b[off + 14]);
        // The first page sets the serial that later pages must match. The rate lies in body bytes
        // 12 to 15, after 1 + 6 + 4 + 1 bytes; with a shorter body it stays 0 and the length check
        // is skipped.
        if (off == 0) {
            serial = pageSerial;
            // 0x01 "vorbis", version, channels, then the rate (little-endian 32 bits).
            if (body >= 16) rate = ReadU32(&b[off + kPageHeader + segments + 12]);
        }
        if (pageSerial != serial) {
            reason = "the Ogg file holds more than one stream (page" + at + "; only single streams play)";
            return false;
        }
        // packet and packetSize carry over between pages, so a header that spans several pages is
        // measured whole.
        for (std::size_t i = 0; i < segments && packet < 3; ++i) {
            packetSize += lacing[i];
            if (packet > 0 && packetSize > kMaxHeaderPacket) {
                reason = std::string("the Ogg file's Vorbis ") + HeaderName(packet) +
                         " header is larger than " + std::to_string(kMaxHeaderPacket >> 20) +
                         " MiB (damaged?)";
                return false;
            }
            // A value below 255 ends the packet, so one of exactly 255 bytes is laced as 255, 0.
            if (lacing[i] < 255) {
                ++packet;
                packetSize = 0;
            }
        }
        lastFlags = b[off + 5];
        lastGranule = std::uint64_t{ReadU32(&b[off + 6])} | std::uint64_t{ReadU32(&b[off + 10])} << 32;
        off += page;
    }
    // Empty input never enters the loop and is refused here, with packet still 0.
    if (packet < 3) {
        reason = std::string("the Ogg file is truncated (it ends inside its Vorbis ") + HeaderName(packet) +
                 " header)";
        return false;
    }
    if (!(lastFlags & kEndOfStream)) {
        reason = "the Ogg file is truncated (its last page does not end the stream)";
        return false;
    }
    // All ones means no packet ends on the page; otherwise a length past the limit is damage, refused
    // before anything is sized from it.
    if (lastGranule != ~std::uint64_t{0} && rate > 0 &&
        lastGranule / rate >= static_cast<std::uint64_t>(maxSeconds)) {
        // The division drops part seconds: at 48000 Hz and a limit of 600, 28800000 frames are
        // refused and 28799999 pass.
        reason = "the Ogg file claims " + std::to_string(lastGranule / rate) + " s of audio, more than the " +
                 std::to_string(maxSeconds) + " s a clip may hold (damaged?)";
        return false;
    }
    return true;
}

}  // namespace dino
