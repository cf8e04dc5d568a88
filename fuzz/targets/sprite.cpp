// Sprite files (".sprite.json"); their textures come from the packaged resources.
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    if (!dino::SpriteLoader::Decode("Sprites/fuzz", bytes, error)) dino::Log::Warning(error);
    return 0;
}
