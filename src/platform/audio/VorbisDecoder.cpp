#include "platform/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OggPageScan.h"

namespace dino {

namespace {

// libvorbisfile reads through these callbacks from the bytes in memory, so nothing touches the disk.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& r = *static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (r.bytes.size() - r.pos) / size);
    std::memcpy(out, r.bytes.data() + r.pos, n * size);
    r.pos += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(r.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.pos)
                                                  : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    r.pos = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

std::string OpenReason(int code) {
    switch (code) {
        case OV_EREAD:
            return "cannot be read";
        case OV_ENOTVORBIS:
            return "does not hold Vorbis audio";
        case OV_EVERSION:
            return "has an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "has an invalid Vorbis header";
        default:
            return "is not a readable Ogg Vorbis stream (libvorbisfile error " + std::to_string(code) + ")";
    }
}

// Where each Vorbis channel goes in stereo, in the order the Vorbis I mapping lays them out for 3 to 8
// channels: 0 left, 1 right, 2 both (centre and LFE, at half gain on each side). Wider layouts have no
// defined order and are averaged into both sides.
int StereoSide(int channels, int channel) {
    static const std::vector<int> kSides[] = {
        {},
        {},
        {},
        {0, 2, 1},
        {0, 1, 0, 1},
        {0, 2, 1, 0, 1},
        {0, 2, 1, 0, 1, 2},
        {0, 2, 1, 0, 1, 2, 2},
        {0, 2, 1, 0, 1, 0, 1, 2},
    };
    return channels < 9 ? kSides[channels][channel] : 2;
}

// Appends `frames` frames of planar `in` (channels wide) to interleaved `out` (1 or 2 wide).
void Interleave(float** in, int channels, long frames, std::vector<float>& out) {
    if (channels <= 2) {
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) out.push_back(in[c][f]);
        return;
    }
    std::vector<float> leftGain(channels), rightGain(channels);
    float leftSum = 0, rightSum = 0;
    for (int c = 0; c < channels; ++c) {
        const int side = StereoSide(channels, c);
        leftGain[c] = side == 0 ? 1.f : side == 2 ? 0.5f : 0.f;
        rightGain[c] = side == 1 ? 1.f : side == 2 ? 0.5f : 0.f;
        leftSum += leftGain[c];
        rightSum += rightGain[c];
    }
    // Divided by the gains' sums, a full-scale signal in every channel stays full scale.
    for (long f = 0; f < frames; ++f) {
        float left = 0, right = 0;
        for (int c = 0; c < channels; ++c) {
            left += leftGain[c] * in[c][f];
            right += rightGain[c] * in[c][f];
        }
        out.push_back(left / leftSum);
        out.push_back(right / rightSum);
    }
}

}  // namespace

std::shared_ptr<AudioClip> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                 std::string& reason) {
    // Page structure, checksums and header sizes first: the headers are allocated from what they claim.
    if (!OggPageScan::Check(bytes, kMaxSeconds, reason)) return nullptr;

    MemoryReader reader{bytes};
    OggVorbis_File vf;
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (const int code = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks); code != 0) {
        reason = "the Ogg file " + OpenReason(code);
        return nullptr;  // ov_open_callbacks frees what it made when it fails
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    const auto fail = [&](std::string why) {
        ov_clear(&vf);
        reason = "the Ogg file " + std::move(why);
        return nullptr;
    };
    if (!info || info->rate <= 0) return fail("has a sample rate of 0");
    if (info->channels < 1) return fail("has no channels");
    if (total < 0) return fail("has no readable length");
    const ogg_int64_t maxFrames = kMaxSeconds * static_cast<ogg_int64_t>(info->rate);
    if (total > maxFrames)
        return fail("claims " + std::to_string(total / info->rate) + " s of audio, more than the " +
                    std::to_string(kMaxSeconds) + " s a clip may hold (damaged?)");

    const int channels = std::min(info->channels, 2);
    const auto rate = static_cast<int>(info->rate);
    std::vector<float> pcm;
    pcm.reserve(static_cast<std::size_t>(total) * channels);
    int section = 0;
    for (;;) {
        float** planar = nullptr;
        const long frames = ov_read_float(&vf, &planar, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) return fail("is corrupt (a gap in its audio data)");
        if (frames < 0) return fail("is corrupt (its audio data cannot be decoded)");
        // A chained file may change its layout midway; this decoder keeps one layout per clip.
        const vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != info->channels || now->rate != info->rate)
            return fail("changes its channels or rate midway (not supported)");
        Interleave(planar, info->channels, frames, pcm);
        if (static_cast<ogg_int64_t>(pcm.size() / channels) > maxFrames)
            return fail("decodes to more than the " + std::to_string(kMaxSeconds) + " s a clip may hold");
    }
    ov_clear(&vf);
    return std::make_shared<AudioClip>(name, channels, rate, std::move(pcm));
}

}  // namespace dino
