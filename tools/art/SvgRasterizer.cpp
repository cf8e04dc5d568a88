/*
 * Renders one parsed drawing from memory, brings it to the byte order that Surface reads, and
 * refuses a result of the wrong size or with nothing visible.
 */
#include "art/SvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "art/ArtError.h"
#include "art/SvgSource.h"

namespace dino::art {

Surface SvgRasterizer::Rasterize(const SvgSource& svg) {
    // The stream reads the drawing's text in place without copying it, so the text must live until
    // the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.text().data(), static_cast<int>(svg.text().size()));
    if (!rw) throw ArtError(svg.name() + ": " + SDL_GetError());
    // The loader scales by the smaller of width/w and height/h; asking for the stated size keeps
    // the scale at exactly 1 whatever the viewBox.
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, svg.width(), svg.height());
    // The loader leaves the stream open, so it is closed here, before the result is tested, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!raw) throw ArtError(svg.name() + ": SDL_image cannot read it (" + IMG_GetError() + ")");
    // Owned at once, so a throw below still frees it. Assigning the converted surface frees the
    // first one, and raw must not be used after that.
    Surface loaded(raw);
    if (raw->format->format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!converted) throw ArtError(svg.name() + ": " + SDL_GetError());
        loaded = Surface(converted);
    }
    if (loaded.width() != svg.width() || loaded.height() != svg.height()) {
        throw ArtError(svg.name() + ": came out " + std::to_string(loaded.width()) + "x" +
                       std::to_string(loaded.height()) + " instead of " + std::to_string(svg.width()) + "x" +
                       std::to_string(svg.height()));
    }
    if (!loaded.AnyOpaquePixel()) throw ArtError(svg.name() + ": draws nothing (every pixel is transparent)");
    return loaded;
}

}  // namespace dino::art
