/*
 * Turns mono float samples into a complete Ogg Vorbis or 16-bit WAV file image in memory. The Ogg
 * path writes the three header packets first, then feeds the encoder chunk by chunk, marks the end
 * of the stream and flushes what is left, appending finished pages to the output as it goes. The
 * WAV path knows its size beforehand, so it allocates once and fills the buffer in order.
 */
#include "AudioEncoder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace dino::soundgen {

namespace {

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's C structs need their clear calls on every path out.
struct VorbisState {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Turns true once dsp, block and stream are set up; if the encoder refuses the rate before
    // that, the destructor clears only info and comment.
    bool analysing = false;

    VorbisState() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisState() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        // Info goes last because the dsp state cleared above points to it.
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

}  // namespace

std::vector<std::uint8_t> AudioEncoder::Encode(AudioFormat format, std::span<const float> samples, int rate) {
    return format == AudioFormat::Ogg ? OggVorbis(samples, rate) : Wav16(samples, rate);
}

std::vector<std::uint8_t> AudioEncoder::OggVorbis(std::span<const float> samples, int rate) {
    VorbisState v;
    if (vorbis_encode_init_vbr(&v.info, 1, rate, kVorbisQuality) != 0) {
        throw std::runtime_error("libvorbis refuses mono at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment_add_tag(&v.comment, "ENCODER", "dino-soundgen");
    vorbis_analysis_init(&v.dsp, &v.info);
    vorbis_block_init(&v.dsp, &v.block);
    ogg_stream_init(&v.stream, static_cast<int>(kOggSerial));
    v.analysing = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&v.dsp, &v.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&v.stream, &header);
    ogg_stream_packetin(&v.stream, &comments);
    ogg_stream_packetin(&v.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&v.stream, &page) != 0) Append(out, page);  // audio starts on a fresh page

    // Moves whatever the encoder has ready from block to packet to page. Samples short of a full
    // block stay inside dsp until a later call.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&v.dsp, &v.block) == 1) {
            vorbis_analysis(&v.block, nullptr);
            vorbis_bitrate_addblock(&v.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&v.dsp, &packet) != 0) {
                ogg_stream_packetin(&v.stream, &packet);
                while (ogg_stream_pageout(&v.stream, &page) != 0) Append(out, page);
            }
        }
    };
    constexpr std::size_t kChunk = 1024;  // fixed, so the encoder is fed the same way every run
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&v.dsp, static_cast<int>(n));
        std::copy_n(samples.data() + at, n, buffer[0]);
        vorbis_analysis_wrote(&v.dsp, static_cast<int>(n));
        drain();
    }
    // Without this zero count the encoder would keep waiting for more samples and the tail would
    // be missing.
    vorbis_analysis_wrote(&v.dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&v.stream, &page) != 0) Append(out, page);
    return out;
}

std::vector<std::uint8_t> AudioEncoder::Wav16(std::span<const float> samples, int rate) {
    // Two bytes per sample after a 44-byte header: 22050 samples make 44100 data bytes and a
    // 44144-byte file.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    std::size_t at = 0;
    // Low byte first, as WAV requires, whatever the host's byte order.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out the eight bytes of its own tag and size, hence 36 and not 44.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767. Louder
        // samples are clipped, not wrapped.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)), 2);
    }
    return out;
}

}  // namespace dino::soundgen
