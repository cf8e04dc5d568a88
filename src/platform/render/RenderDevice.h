#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ViewFit.h"

struct SDL_Renderer;
struct SDL_Window;

namespace dino {

// One SDL window and renderer. Open() walks the fallbacks (window, then offscreen, then none) so a
// machine without display or GPU still runs; textures ask IsAlive() before freeing their copies.
// A window is resizable, may go full screen, draws at its drawable's full resolution on a high-DPI
// screen, and fits the view to the shapes the world was made for (FitView): the game's screen is
// that view, and the bars beside it stay black.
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
    // The game's screen in pixels: offscreen the whole drawable; on a window the view FitView chose
    // (the whole drawable but for the bars; it changes when the window is resized).
    void OutputSize(int& width, int& height) const;
    // Fits the view to the window's drawable as it is now: sets the renderer's viewport, and the
    // device's screen size and origin. The input step calls it on every resize. Offscreen, the view is
    // the whole drawable.
    PixelRect FitView();
    const PixelRect& view() const { return view_; }
    // Whether presenting waits for the display's refresh (the frame loop then need not pace itself).
    bool vsync() const { return vsync_; }
    bool fullscreen() const;
    // A window only: full screen on the desktop's own mode, or back to the window it was.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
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
    void SetIcon(const std::string& path);
    bool letterboxed() const;

    RenderBackend backend_ = RenderBackend::None;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    uint64_t id_ = 0;
    std::string rendererName_;
    PixelRect view_;
    PixelRect drawable_;  // the whole of the window's drawable, as of the last FitView
    float minAspect_ = 0, maxAspect_ = 0;
    bool vsync_ = false;
};

}  // namespace dino
