#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace dino {

namespace {
std::vector<uint64_t>& LiveIds() {
    static std::vector<uint64_t> ids;
    return ids;
}
uint64_t nextId = 1;

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240;  // points

// Vsync paces presenting to the display; on one refreshing faster than the game's 60 frames the loop
// paces itself instead (sleeping), as it does where vsync is refused or the rate is unknown.
bool WantsVsync(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate > 0 && mode.refresh_rate <= 61;
}
}  // namespace

const char* BackendName(RenderBackend b) {
    switch (b) {
        case RenderBackend::Window:
            return "window";
        case RenderBackend::Offscreen:
            return "offscreen";
        case RenderBackend::None:
            return "none";
    }
    return "?";
}

bool RenderDevice::IsAlive(uint64_t id) {
    auto& ids = LiveIds();
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::unique_ptr<RenderDevice> RenderDevice::Open(const RenderSettings& s) {
    if (s.backend == RenderBackend::None) return nullptr;
    std::string reasons;  // why the back ends tried before failed, for one warning
    for (RenderBackend b : {RenderBackend::Window, RenderBackend::Offscreen}) {
        if (b == RenderBackend::Window && s.backend != RenderBackend::Window) continue;
        std::unique_ptr<RenderDevice> d(new RenderDevice());
        std::string error;
        if (d->Create(b, s, error)) {
            if (!reasons.empty()) Log::Warning(reasons + "; drawing " + BackendName(b) + " instead");
            return d;
        }
        if (!reasons.empty()) reasons += "; ";
        reasons += std::string("no ") + BackendName(b) + " renderer (" + error + ")";
    }
    Log::Warning(reasons + "; nothing will be drawn (visibility is still computed)");
    return nullptr;
}

bool RenderDevice::Create(RenderBackend b, const RenderSettings& s, std::string& error) {
    auto fail = [&](const char* what) {
        error = SdlError(what);
        Destroy();
        return false;
    };
    backend_ = b;
    // Windows scales windows of programs that do not say they handle DPI themselves, blurring them;
    // we do (everything is drawn at the drawable's pixels), and ask for window sizes in points there
    // as elsewhere, so --window means the same on every system. Other systems ignore the hints.
    if (b == RenderBackend::Window) {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    }
    // The offscreen driver is never picked on its own; the hint has to outrank SDL_VIDEODRIVER too.
    if (b == RenderBackend::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    videoInit_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (b == RenderBackend::Offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoInit_) return fail("video");
    // Without a display SDL settles for its offscreen (or dummy) driver on its own: no window then.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (b == RenderBackend::Window && headlessDriver) {
        SDL_SetError("no display: SDL found only its %s video driver", driver);
        return fail("video");
    }

    const int w = std::max(s.width, 1), h = std::max(s.height, 1);
    const int pos = SDL_WINDOWPOS_CENTERED;
    Uint32 flags =
        b == RenderBackend::Window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    if (b == RenderBackend::Window && s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without OpenGL (no EGL, say) a plain window still serves the software renderer.
    window_ = SDL_CreateWindow(s.title.c_str(), pos, pos, w, h, flags | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow(s.title.c_str(), pos, pos, w, h, flags);
    if (!window_) return fail("window");
    if (b == RenderBackend::Window) {
        SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
        SetIcon(s.iconPath);
        minAspect_ = s.minAspect;
        maxAspect_ = s.maxAspect;
    }

    const bool wantVsync = b == RenderBackend::Window && WantsVsync(window_);
    Uint32 accel = SDL_RENDERER_ACCELERATED | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, accel);
    if (!renderer_) {
        Log::Info(SdlError("no OpenGL renderer") +
                  "; using SDL's software renderer (slow with many sprites)");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return fail("renderer");

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "?";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    FitView();
    id_ = nextId++;
    LiveIds().push_back(id_);
    return true;
}

void RenderDevice::Destroy() {
    if (id_) std::erase(LiveIds(), id_);
    id_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

RenderDevice::~RenderDevice() {
    Destroy();
}

void RenderDevice::SetIcon(const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Warning("window icon " + path + " cannot be read (" + IMG_GetError() +
                     "); the system's is shown");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

PixelRect RenderDevice::FitView() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    drawable_ = {0, 0, w, h};
    view_ = backend_ == RenderBackend::Window ? dino::FitView(w, h, minAspect_, maxAspect_) : drawable_;
    const SDL_Rect r{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetViewport(renderer_, letterboxed() ? &r : nullptr);
    Device::SetScreenOrigin(view_.x, view_.y);
    Device::SetScreenSize(view_.width, view_.height);
    return view_;
}

bool RenderDevice::letterboxed() const {
    return view_ != drawable_;
}

bool RenderDevice::fullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void RenderDevice::SetFullscreen(bool on) {
    if (backend_ != RenderBackend::Window || on == fullscreen()) return;
    // The size change that follows arrives as a window event, and the view is fitted again then.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(SdlError(on ? "cannot go full screen" : "cannot leave full screen"));
}

void RenderDevice::OutputSize(int& width, int& height) const {
    width = view_.width;
    height = view_.height;
}

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const {
    OutputSize(width, height);
    if (width <= 0 || height <= 0) {
        error = "the renderer has no picture";
        return false;
    }
    rgba.resize(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        error = SdlError("reading the frame");
        return false;
    }
    return true;
}

bool RenderDevice::SaveFrame(const std::string& path, std::string& error) const {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h, error)) return false;
    // The back buffer's alpha means nothing on screen; a picture of the screen is opaque.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

void RenderDevice::Clear(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    if (!letterboxed()) {
        SDL_SetRenderDrawColor(renderer_, b(c.r), b(c.g), b(c.b), b(c.a));
        SDL_RenderClear(renderer_);
        return;
    }
    // Clearing ignores the viewport: the bars go black, then the view takes the colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
    // Nothing throttles an offscreen surface: without a wait, a software GL queues frame after frame
    // (seconds of work and its memory, seen on Mesa's llvmpipe). Reading one pixel waits for this one.
    if (backend_ == RenderBackend::Offscreen) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
}

}  // namespace dino
