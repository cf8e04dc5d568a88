/*
 * Turns WAV or Ogg Vorbis bytes into clips of a checked shape. Load reads a whole file and hands
 * its bytes to Decode, which picks the decoder; the loader registered at static initialization
 * uses the same Decode but gives no source, so its errors name the clip.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/assets/AssetLoader.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/WavDecoder.h"

namespace dino {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), pcm_(std::move(samples)) {
    // Runs before the modulo and division below, which need a nonzero channel count. Messages use
    // name_ because the parameter has already been moved from.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1 or 2, not " +
                                    std::to_string(channels_) + " (downmix before making the clip)");
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip '" + name_ + "': frequency must be positive");
    if (pcm_.size() % channels_ != 0)
        throw std::invalid_argument("AudioClip '" + name_ +
                                    "': sample count is not a whole number of frames");
    // For example, 96000 stereo values make 48000 frames, which last one second at 48000 Hz.
    frames_ = static_cast<std::int64_t>(pcm_.size()) / channels_;
}

namespace {

// The size test comes first so that data shorter than the magic is never read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// A resource path's last part names the clip: "Audios/touch_blinking" plays as "touch_blinking".
std::string ClipName(std::string_view path) {
    // Cuts after the last slash or colon, whichever comes later; a path with neither is used
    // whole, and an extension would stay in the name.
    const auto cut = path.find_last_of("/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

[[maybe_unused]] const bool kRegistered = [] {
    AssetLoaders::Register(
        {AudioClip::kAssetType,
         {".ogg", ".wav"},
         [](std::string_view path, const std::vector<std::uint8_t>& bytes, std::string& error) {
             return std::shared_ptr<Asset>(AudioClip::Decode(bytes, ClipName(path), error));
         }});
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error, std::string_view source) {
    std::string reason;
    std::shared_ptr<AudioClip> clip;
    if (bytes.empty())
        reason = "the data is empty";
    else if (StartsWith(bytes, "RIFF"))
        clip = WavDecoder::Decode(bytes, name, reason);
    else if (StartsWith(bytes, "OggS"))
        clip = VorbisDecoder::Decode(bytes, name, reason);
    else
        reason = "unrecognized data (expected a WAV or an Ogg Vorbis file)";
    // Written only on failure, so after a success `error` still holds whatever the caller had in
    // it.
    if (!clip)
        error = "cannot decode audio clip '" + std::string(source.empty() ? std::string_view(name) : source) +
                "': " + reason;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open audio clip file '" + file.string() + "'";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read audio clip file '" + file.string() + "'";
        return nullptr;
    }
    // stem() drops only the last extension, so "theme.v2.ogg" gives a clip named "theme.v2", while
    // errors show the full path.
    return Decode(bytes, file.stem().string(), error, file.string());
}

}  // namespace dino
