/*
 * Gives SDL surfaces a single owner and reads, copies and saves their pixels, turning SDL failures
 * into ArtError. An empty Surface reports a size of 0 by 0, but reading a pixel needs a real one.
 */
#include "art/Surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include "art/ArtError.h"

namespace dino::art {

void Surface::Free::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Surface::Surface(SDL_Surface* s) : m_Surface(s) {}

Surface Surface::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s)
        throw ArtError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                       " image: " + SDL_GetError());
    SDL_FillRect(s, nullptr, 0);
    return Surface(s);
}

int Surface::width() const {
    return m_Surface ? m_Surface->w : 0;
}
int Surface::height() const {
    return m_Surface ? m_Surface->h : 0;
}

uint32_t Surface::Pixel(int x, int y) const {
    // Rows are stepped by pitch, as SDL may pad them beyond width * 4 bytes. The bytes 12 34 56 FF
    // come back as 0x123456FF; x and y must lie inside the image.
    const auto* p = static_cast<const uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Surface::AnyOpaquePixel() const {
    for (int y = 0; y < height(); ++y) {
        const auto* row = static_cast<const uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch;
        for (int x = 0; x < width(); ++x) {
            // Byte 3 is alpha, and a faint value of 1 already counts.
            if (row[x * 4 + 3] != 0) return true;
        }
    }
    return false;
}

void Surface::CopyIn(const Surface& src, int x, int y) {
    // Blending would multiply colours by their alpha and darken soft edges on the empty atlas. The
    // mode stays set on the source afterwards.
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
    SDL_Rect to{x, y, src.width(), src.height()};
    if (SDL_BlitSurface(src.get(), nullptr, m_Surface.get(), &to) != 0) {
        throw ArtError(std::string("cannot copy into the atlas: ") + SDL_GetError());
    }
}

void Surface::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(m_Surface.get(), file.string().c_str()) != 0) {
        throw ArtError(file.string() + ": cannot be written: " + IMG_GetError());
    }
}

}  // namespace dino::art
