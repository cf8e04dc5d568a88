#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace dino {

// A picture: RGBA pixels kept on the CPU (rows top to bottom, 4 bytes a pixel, R G B A), so headless
// runs and tests read them without any renderer. The GPU copy is made on first draw by the renderer
// that draws it and dropped with that renderer.
class Texture final : public Asset {
  public:
    static constexpr const char* kAssetType = "Texture";
    // Bigger pictures are refused: 8192 is beyond any art of this game and bounds a bad file's cost.
    static constexpr int kMaxSide = 8192;

    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture() override;

    // PNG or JPEG file contents. Null and `error` set when the bytes are not a readable picture.
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes, std::string& error);
    // Raw pixels (a downloaded image, a generated one). Null when the size and the byte count disagree.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(Color color, int width = 1, int height = 1);
    // The shared 1x1 white texture of untextured materials.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // No pixel with alpha below 255: drawn untinted it covers what is behind it, so it needs no
    // blending. Found once when the pixels are set (they may be freed after upload).
    bool opaque() const { return opaque_; }
    // The one colour of a flat fill (every pixel the same, opaque), else empty: drawn untinted over a
    // whole view it is just a clear.
    const std::optional<Color>& flatColour() const { return flatColour_; }
    // (0, 0) is the top-left pixel, as in the file. Out of range reads as clear.
    Color GetPixel(int x, int y) const;
    // Replaces the pixels; the GPU copy follows on the next draw.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    size_t memoryBytes() const override { return rgba_.size(); }

    // The renderer's copy, made or refreshed when needed. `device` identifies the renderer's life
    // (see RenderDevice): a copy from a renderer that is gone is never touched again.
    SDL_Texture* Bind(SDL_Renderer* renderer, uint64_t device) const;

  private:
    void ReleaseGpu() const;

    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    bool opaque_ = false;
    std::optional<Color> flatColour_;
    uint64_t version_ = 1;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuDevice_ = 0;
    mutable uint64_t gpuVersion_ = 0;
};

}  // namespace dino
