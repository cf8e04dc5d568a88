#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"

struct SDL_Renderer;
struct SDL_Window;

namespace dino {

// One SDL window and renderer. Open() walks the fallbacks (window, then offscreen, then none) so a
// machine without display or GPU still runs; textures ask IsAlive() before freeing their copies.
class RenderDevice {
  public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Null means the none back end (asked for, or nothing else could be opened; a warning says why).
    static std::unique_ptr<RenderDevice> Open(const RenderSettings& settings);
    static bool IsAlive(uint64_t id);

    RenderBackend backend() const { return backend_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    uint64_t id() const { return id_; }
    const std::string& rendererName() const { return rendererName_; }
    // Drawable size in pixels, asked of the renderer (it changes when a window is resized).
    void OutputSize(int& width, int& height) const;
    // Whether the picture survives Present: true offscreen (nothing is swapped), false on a window,
    // where the back buffer is undefined after a swap.
    bool keepsFrameAfterPresent() const { return backend_ == RenderBackend::Offscreen; }

    // The current contents of the frame, rows top to bottom, RGBA.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const;
    // The current contents of the frame as an opaque PNG file (its folder is created when missing).
    bool SaveFrame(const std::string& path, std::string& error) const;
    void Clear(Color color);
    // Shows the frame; offscreen, waits until it is complete.
    void Present();

  private:
    RenderDevice() = default;
    bool Create(RenderBackend backend, const RenderSettings& s, std::string& error);
    void Destroy();

    RenderBackend backend_ = RenderBackend::None;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    uint64_t id_ = 0;
    std::string rendererName_;
};

}  // namespace dino
