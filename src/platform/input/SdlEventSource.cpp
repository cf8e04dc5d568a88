#include "platform/input/SdlEventSource.h"

#include <SDL.h>

#include "platform/device/Device.h"

namespace dino {

namespace {

using Kind = InputEvent::Kind;

// Window coordinates (points, y down) -> drawable pixels, y up. They differ on high-DPI screens.
Vector2 WindowToScreen(Uint32 windowId, int x, int y) {
    const ScreenSize screen = Device::screenSize();
    float sx = 1, sy = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        SDL_Renderer* r = SDL_GetRenderer(win);
        if (r && SDL_GetRendererOutputSize(r, &pw, &ph) == 0 && ww > 0 && wh > 0) {
            sx = static_cast<float>(pw) / static_cast<float>(ww);
            sy = static_cast<float>(ph) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(screen.height) - static_cast<float>(y) * sy};
}

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool IsBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

bool Translate(const SDL_Event& e, InputEvent& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.kind = Kind::Quit;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat || !IsBackKey(e.key.keysym.sym)) return false;
            out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            out.key = Key::Back;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || MouseButton(e.button.button) < 0) return false;
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            out.button = MouseButton(e.button.button);
            out.position = WindowToScreen(e.button.windowID, e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = Kind::MouseMove;
            out.position = WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const ScreenSize s = Device::screenSize();
            out.kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                       : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                : Kind::PointerMove;
            out.pointer = {PointerKey::Source::Finger, static_cast<int64_t>(e.tfinger.fingerId)};
            // Finger coordinates are fractions of the window, y down.
            out.position = {e.tfinger.x * static_cast<float>(s.width),
                            (1.f - e.tfinger.y) * static_cast<float>(s.height)};
            return true;
        }
        case SDL_WINDOWEVENT: {
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            out.kind = Kind::Resize;
            out.width = e.window.data1;
            out.height = e.window.data2;
            SDL_Window* win = SDL_GetWindowFromID(e.window.windowID);
            SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
            if (r) SDL_GetRendererOutputSize(r, &out.width, &out.height);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void SdlEventSource::Poll(std::vector<InputEvent>& out) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        if (Translate(e, ev)) out.push_back(ev);
    }
}

}  // namespace dino
