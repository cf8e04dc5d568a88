#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace dino {

namespace {

std::string VorbisReason(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "uses a Vorbis feature stb_vorbis does not support";
        case VORBIS_too_many_channels:
            return "has too many channels";
        case VORBIS_unexpected_eof:
            return "ends inside its headers";
        case VORBIS_invalid_setup:
            return "has an invalid Vorbis setup header";
        case VORBIS_invalid_stream:
            return "is not a valid Vorbis stream";
        case VORBIS_missing_capture_pattern:
            return "has a broken Ogg page";
        case VORBIS_invalid_first_page:
            return "does not start with a Vorbis header page";
        case VORBIS_bad_packet_type:
            return "has a bad Vorbis packet type";
        case VORBIS_ogg_skeleton_not_supported:
            return "is an Ogg Skeleton stream (not supported)";
        default:
            return "is not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
    }
}

// stb_vorbis decodes a cut-off file up to its last whole page without complaint, so walk the page
// headers: the data must be whole pages and the last one must carry the end-of-stream flag.
bool CheckPages(std::span<const std::uint8_t> b, std::string& reason) {
    constexpr std::size_t kHeader = 27;
    std::size_t off = 0;
    std::uint8_t lastFlags = 0;
    while (off < b.size()) {
        if (b.size() - off < kHeader || b.size() - off < kHeader + b[off + 26]) {
            reason = "the Ogg file is truncated (page header at byte " + std::to_string(off) + " is cut off)";
            return false;
        }
        if (std::memcmp(&b[off], "OggS", 4) != 0) {
            reason = "the Ogg file is corrupt (no page at byte " + std::to_string(off) + ")";
            return false;
        }
        const std::size_t segments = b[off + 26];
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += b[off + kHeader + i];
        const std::size_t page = kHeader + segments + body;
        if (b.size() - off < page) {
            reason = "the Ogg file is truncated (page at byte " + std::to_string(off) + " is cut off)";
            return false;
        }
        lastFlags = b[off + 5];
        off += page;
    }
    if (!(lastFlags & 0x04)) {
        reason = "the Ogg file is truncated (its last page does not end the stream)";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                 std::string& reason) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        reason = "the Ogg file is larger than 2 GiB";
        return nullptr;
    }
    if (!CheckPages(bytes, reason)) return nullptr;
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
        reason = "the Ogg file " + VorbisReason(code);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = std::min(info.channels, 2);
    std::vector<float> pcm;
    pcm.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(v)) * channels);
    std::vector<float> chunk(4096 * channels);
    int frames;
    while ((frames = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(),
                                                              static_cast<int>(chunk.size()))) > 0)
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + frames * channels);
    stb_vorbis_close(v);
    if (info.sample_rate == 0) {
        reason = "the Ogg file has a sample rate of 0";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, channels, static_cast<int>(info.sample_rate), std::move(pcm));
}

}  // namespace dino
