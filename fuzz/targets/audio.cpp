// Sounds: the clip decoder (WAV, or Ogg Vorbis after the page scan) on bytes in memory.
#include <string>

#include "../FuzzHost.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggPageScan.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    const auto bytes = dino::fuzz::Bytes(data, size);
    std::string reason;
    dino::OggPageScan::Check(bytes, dino::VorbisDecoder::kMaxSeconds, reason);
    std::string error;
    if (!dino::AudioClip::Decode(bytes, "fuzz", error, "fuzz.ogg")) dino::Log::Warning(error);
    return 0;
}
