#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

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
    // Without OpenGL (no EGL, say) a plain window still serves the software renderer.
    window_ = SDL_CreateWindow(s.title.c_str(), pos, pos, w, h, flags | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow(s.title.c_str(), pos, pos, w, h, flags);
    if (!window_) return fail("window");

    Uint32 accel = SDL_RENDERER_ACCELERATED | (b == RenderBackend::Window ? SDL_RENDERER_PRESENTVSYNC : 0);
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

void RenderDevice::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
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
    SDL_SetRenderDrawColor(renderer_, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_RenderClear(renderer_);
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
