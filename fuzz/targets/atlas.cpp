// UI atlas files (".atlas.json"): a texture and named rectangles in it.
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    // A null atlas is the ordinary result for bad input, with the reason left in error.
    auto atlas = dino::UIAtlas::Decode("Atlases/fuzz", bytes, error);
    if (!atlas) dino::Log::Warning(error);
    if (atlas) {
        float u0, v0, u1, v1;
        // The coordinates are discarded; the calls just run the lookup and the arithmetic on each
        // rectangle the decoder accepted.
        for (const auto& name : atlas->spriteNames())
            if (const dino::Rect* r = atlas->Find(name)) atlas->UVs(*r, u0, v0, u1, v1);
    }
    return 0;
}
