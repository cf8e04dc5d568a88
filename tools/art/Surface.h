#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace dino::art {

// An owned SDL surface in RGBA byte order (SDL_PIXELFORMAT_ABGR8888), straight alpha.
class Surface {
  public:
    Surface() = default;
    explicit Surface(SDL_Surface* s);              // takes ownership
    static Surface Create(int width, int height);  // fully transparent

    SDL_Surface* get() const { return m_Surface.get(); }
    explicit operator bool() const { return m_Surface != nullptr; }
    int width() const;
    int height() const;
    // RGBA packed as 0xRRGGBBAA, for tests and checks.
    uint32_t Pixel(int x, int y) const;
    bool AnyOpaquePixel() const;

    // Copies `src` in at (x, y), replacing what is there (no blending).
    void CopyIn(const Surface& src, int x, int y);
    // Throws ArtError naming `file` when SDL_image cannot write it.
    void SavePng(const std::filesystem::path& file) const;

  private:
    struct Free {
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Surface, Free> m_Surface;
};

}  // namespace dino::art
