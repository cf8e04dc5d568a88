/*
 * Checks Vorbis decoding against the oggdec tool, the refusal of damaged files, and the page
 * checksum against one stored in a real file. Damage comes in two kinds: raw byte edits, which
 * leave the page checksum stale, and edits made through Repacked, which splits the file into
 * packets, changes them and writes new pages with valid checksums. The second kind gets past the
 * checksum test and reaches the checks on headers and length. The damaged files are loaded through
 * Resources, so the logged message is tested too.
 */
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <functional>

#include "AudioFixtures.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggPageScan.h"
#include "platform/log/Log.h"

using namespace dino;
using namespace dino::test;

namespace {

// The asset loader reports a clip it cannot load as one warning naming the file.
// A short effect (a few pages) from the build's own sounds (made by the sound tool before any test runs).
const std::filesystem::path kBuiltClip =
    std::filesystem::path(DINO_BINARY_DIR) / "Resources/Audios/into_water.ogg";

struct Packet {
    // A copy, since libogg's packet pointer refers to stream memory that later calls reuse.
    std::vector<std::uint8_t> data;
    // libogg reports -1 here for a packet that is not the last to end on its page.
    ogg_int64_t granule;
};

// The packets of a single-stream Ogg file, read with libogg.
std::vector<Packet> Packets(const std::vector<std::uint8_t>& file) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in as one block, so pageout needs no refill; the loop below ends at the
    // first result other than 1, be it the end of data or a gap.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_stream_state stream;
    bool started = false;
    std::vector<Packet> packets;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The stream takes its serial number from the first page, as pagein rejects pages with
        // another one.
        if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&stream, &page);
        ogg_packet p;
        while (ogg_stream_packetout(&stream, &p) == 1)
            packets.push_back({{p.packet, p.packet + p.bytes}, p.granulepos});
    }
    // Without a page the stream was not initialized, and clearing it would read garbage.
    if (started) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// Pages `packets` again with good checksums, one packet a page, so the last page's granule position
// (the stream's claimed length) is apart from the first audio page's.
std::vector<std::uint8_t> Pages(const std::vector<Packet>& packets) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    std::vector<std::uint8_t> out;
    ogg_page page;
    const auto put = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    for (std::size_t i = 0; i < packets.size(); ++i) {
        // A mutable copy, because ogg_packet takes a non-const pointer; packetin copies the bytes,
        // so it may die with this pass.
        auto data = packets[i].data;
        // The fields in order are data, length, first-packet flag, last-packet flag, granule
        // position and packet number.
        ogg_packet p{data.data(),        static_cast<long>(data.size()), i == 0, i + 1 == packets.size(),
                     packets[i].granule, static_cast<ogg_int64_t>(i)};
        // Flushing right after each packet keeps packets on separate pages. It loops because a
        // page holds at most 255 * 255 = 65025 bytes, so the oversized comment packet spreads over
        // many.
        ogg_stream_packetin(&stream, &p);
        while (ogg_stream_flush(&stream, &page)) put();
    }
    while (ogg_stream_flush(&stream, &page)) put();
    ogg_stream_clear(&stream);
    return out;
}

std::vector<std::uint8_t> Repacked(const std::vector<std::uint8_t>& file,
                                   const std::function<void(std::vector<Packet>&)>& change) {
    auto packets = Packets(file);
    change(packets);
    return Pages(packets);
}

// Adds a well-formed "x=xxx..." comment of `size` bytes to a Vorbis comment header packet.
void AddComment(std::vector<std::uint8_t>& c, std::uint32_t size) {
    const auto u32 = [&](std::size_t at) {
        return c[at] | c[at + 1] << 8 | c[at + 2] << 16 | c[at + 3] << 24;
    };
    // The packet starts with a 7-byte mark and a 4-byte vendor length, then the vendor text, then
    // the comment count. A 10-byte vendor puts the count at 7 + 4 + 10 = 21.
    const std::size_t countAt = 7 + 4 + u32(7);
    const std::uint32_t count = u32(countAt) + 1;
    for (int i = 0; i < 4; ++i) c[countAt + i] = static_cast<std::uint8_t>(count >> (8 * i));
    std::vector<std::uint8_t> comment{static_cast<std::uint8_t>(size),
                                      static_cast<std::uint8_t>(size >> 8),
                                      static_cast<std::uint8_t>(size >> 16),
                                      static_cast<std::uint8_t>(size >> 24),
                                      'x',
                                      '='};
    // `size` covers the text without its 4-byte length, so it must be at least 2 for "x=". A size
    // of 5 gives "x=xxx" in 9 bytes.
    comment.resize(4 + size, 'x');
    c.insert(c.end() - 1, comment.begin(), comment.end());  // before the framing bit
}

// Decodes with oggdec, the reference command-line decoder; nothing when it is not installed.
std::shared_ptr<AudioClip> DecodeWithOggdec(const std::filesystem::path& ogg) {
    TempFolder dir;
    std::string in = ogg.string(), out = (dir.path() / "out.wav").string();
    // Writable arrays, since argv takes char* and string literals are const.
    char prog[] = "oggdec", quiet[] = "-Q", o[] = "-o";
    char* argv[] = {prog, quiet, o, out.data(), in.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "oggdec", nullptr, nullptr, argv, environ) != 0) return nullptr;
    int status = 0;
    // A tool that cannot be run may show up here as a nonzero exit instead of a spawn error, so
    // both give null.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
    std::string error;
    // Loaded before `dir` goes out of scope, as the WAV lies in that folder.
    return AudioClip::Load(out, error);
}

TEST(VorbisDecoder, DecodesABuiltSoundLikeTheReferenceDecoder) {
    std::string error;
    auto clip = AudioClip::Load(kBuiltClip, error);
    ASSERT_TRUE(clip) << error;
    auto reference = DecodeWithOggdec(kBuiltClip);
    if (!reference) GTEST_SKIP() << "oggdec (Debian package vorbis-tools) is not installed";
    EXPECT_EQ(clip->channels(), reference->channels());
    EXPECT_EQ(clip->frequency(), reference->frequency());
    EXPECT_NEAR(clip->samples(), reference->samples(), 1);
    // oggdec writes 16-bit samples: the signals agree to about one step of that.
    double worst = 0;
    // Sample counts are per channel and may differ by one, so the comparison covers the shorter
    // clip, times the channels.
    const auto n = std::min(clip->samples(), reference->samples()) * clip->channels();
    for (std::int64_t i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(double(clip->data()[i]) - reference->data()[i]));
    EXPECT_LT(worst, 2.0 / 32768);
}

TEST(VorbisDecoder, RefusesDamagedFilesWithOneErrorNamingTheFile) {
    const auto good = ReadFile(kBuiltClip);
    ASSERT_GT(good.size(), 200u);
    // The comment header: 0x03 "vorbis", then the vendor string's 32-bit length (little-endian).
    const auto commentAt = [](const std::vector<std::uint8_t>& b) {
        static const std::uint8_t kMark[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
        return std::search(b.begin(), b.end(), std::begin(kMark), std::end(kMark)) - b.begin();
    };
    std::vector<std::uint8_t> rawLength = good;
    // Flips a bit in the top byte of the little-endian length, a change of 0x40000000, with the
    // checksum left as it was.
    rawLength[commentAt(good) + 7 + 3] ^= 0x40;
    std::vector<std::uint8_t> garbage = {'O', 'g', 'g', 'S'};
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes on each run. The leading
    // "OggS" gets the data past a bare look at the page mark.
    for (std::uint32_t x = 12345; garbage.size() < 4096;)
        garbage.push_back((x = x * 1103515245 + 12345) >> 24);

    // Packets 0, 1 and 2 are the identification, comment and setup headers; audio follows. The
    // claimed length of 2^40 samples would last about 22.9 million seconds at 48 kHz, far over the
    // 600 s named in the message.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* expected;  // part of the message
    } cases[] = {
        {"comment length byte changed", rawLength, "checksum"},
        {"comment length byte changed, checksum redone",
         Repacked(good, [](auto& p) { p[1].data[7 + 3] ^= 0x40; }), "header"},
        {"comment count made huge",
         Repacked(good,
                  [](auto& p) {
                      auto& c = p[1].data;
                      // Two bytes are enough for a vendor text shorter than 65536 bytes.
                      const std::uint32_t vendor = c[7] | c[8] << 8;
                      // The top byte of the comment count, which raises it to at least 0xff000000.
                      c[7 + 4 + vendor + 3] = 0xff;
                  }),
         "header"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), "truncated"},
        {"cut inside the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 60), "truncated"},
        {"garbage", garbage, "Ogg"},
        {"huge claimed length", Repacked(good, [](auto& p) { p.back().granule = ogg_int64_t{1} << 40; }),
         "600 s"},
        {"oversized comment header", Repacked(good, [](auto& p) { AddComment(p[1].data, 2 << 20); }),
         "comment header is larger"},
        {"setup header replaced", Repacked(good, [](auto& p) { p[2].data.resize(40, 0xa5); }), "header"},
    };
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Audios");
    const auto oldRoot = Resources::root();
    Resources::SetRoot(dir.path());
    for (const auto& c : cases) {
        // Each case reuses one asset path, so an earlier result must not answer for the new bytes.
        Resources::ClearCache();
        WriteFile(dir.path() / "Audios/damaged.ogg", c.bytes);
        std::vector<std::string> errors;
        const int listener = Log::AddListener([&](const LogEntry& e) {
            if (e.level >= LogLevel::Warning) errors.push_back(e.message);
        });
        auto clip = Resources::Load<AudioClip>("Audios/damaged");
        Log::RemoveListener(listener);
        EXPECT_FALSE(clip) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("damaged.ogg"), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.what << ": " << errors[0];
    }
    // Drops what was loaded from the temporary folder before later tests see the old root again.
    Resources::ClearCache();
    Resources::SetRoot(oldRoot);
}

TEST(OggPageScan, ChecksumMatchesLibogg) {
    const auto good = ReadFile(kBuiltClip);
    ASSERT_GT(good.size(), 28u);
    // Length of the first page: 27 fixed bytes, the segment table whose size is in byte 26, and
    // the body, the sum of that table. One segment of 30 bytes gives 27 + 1 + 30 = 58.
    const std::size_t first = 27 + good[26] + [&] {
        std::size_t body = 0;
        for (int i = 0; i < good[26]; ++i) body += good[27 + i];
        return body;
    }();
    // Bytes 22 to 25 hold the checksum, lowest byte first. Ogg computes it with these four bytes
    // taken as zero, so Checksum has to do so itself: the page is passed with them filled in.
    const std::uint32_t stored = good[22] | good[23] << 8 | good[24] << 16 | std::uint32_t{good[25]} << 24;
    EXPECT_EQ(OggPageScan::Checksum(std::span(good).first(first)), stored);
}

}  // namespace
