/*
 * Decode lets SDL parse the WAV bytes from memory, then ConvertToFloat turns the result into
 * interleaved float samples for an AudioClip. The truncation hint has to be set before SDL loads
 * the file. Each failure returns null with the reason filled in.
 */
#include "platform/audio/WavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace dino {

namespace {

// SDL's default plays a cut-off file up to its last whole block; a broken asset should be refused.
void RefuseTruncatedFiles() {
    static const bool once = SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    (void)once;
}

std::string SdlReason() {
    const char* e = SDL_GetError();
    // SDL reports an empty string when no error is set, so a fixed text stands in.
    return e && *e ? e : "unknown WAV error";
}

// Converts SDL's decoded buffer to interleaved float, keeping the rate.
bool ConvertToFloat(const SDL_AudioSpec& wav, const Uint8* buf, Uint32 len, int outChannels,
                    std::vector<float>& out, std::string& reason) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(outChannels), wav.freq) < 0) {
        reason = "unsupported WAV layout (" + std::to_string(wav.channels) + " channels): " + SdlReason();
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size. For example,
    // 1000 bytes of 16-bit samples become 2000 bytes of float.
    std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        reason = "cannot convert WAV samples: " + SdlReason();
        return false;
    }
    // len_cvt is set by the conversion; without one, the copied bytes are already the result.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> WavDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string& reason) {
    RefuseTruncatedFiles();
    // SDL_RWFromConstMem takes its size as an int, so this check must precede the cast.
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        reason = "the WAV file is larger than 2 GiB";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        reason = SdlReason();
        return nullptr;
    }
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The argument 1 makes SDL close rw, even on failure.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
        reason = "bad WAV data: " + SdlReason();
        return nullptr;
    }
    const int outChannels = std::min<int>(wav.channels, 2);
    std::vector<float> pcm;
    const bool ok = ConvertToFloat(wav, buf, len, outChannels, pcm, reason);
    // ConvertToFloat has its own copy, so SDL's buffer is freed before either return.
    SDL_FreeWAV(buf);
    if (!ok) return nullptr;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    pcm.resize(pcm.size() - pcm.size() % outChannels);
    return std::make_shared<AudioClip>(name, outChannels, wav.freq, std::move(pcm));
}

}  // namespace dino
