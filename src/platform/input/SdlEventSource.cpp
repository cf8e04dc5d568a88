/*
 * Translates SDL's event queue into InputEvents, with positions in the game's screen pixels. Poll
 * drains the queue, and Translate either fills one InputEvent or reports that the SDL event is of
 * no use here. Mouse positions in window points and finger positions in fractions are both scaled
 * to drawable pixels, then share the step that removes the letterbox offset and flips y.
 * WaitForEvent stands apart: it leaves events queued and reports whether the window was exposed.
 */
#include "platform/input/SdlEventSource.h"

#include <SDL.h>

#include "platform/device/Device.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"

namespace dino {

namespace {

using Kind = InputEvent::Kind;

// The window's drawable size in pixels (more than its size in points on a high-DPI screen); false
// when the window has no renderer.
bool DrawableSize(SDL_Window* win, int& width, int& height) {
    SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
    // A zero size counts as failure too, so callers never scale by it.
    return r && SDL_GetRendererOutputSize(r, &width, &height) == 0 && width > 0 && height > 0;
}

// Drawable pixels (y down) -> the game's screen: y up, from the letterboxed view's bottom-left corner.
Vector2 DrawableToScreen(float x, float y) {
    // With a screen 600 high and an origin of left 100, top 50, the drawable point (150, 80)
    // becomes (50, 570). Nothing is clamped: points on the letterbox bars come out negative or
    // beyond the screen's size.
    const ScreenSize screen = Device::screenSize();
    const ScreenOrigin o = Device::screenOrigin();
    return {x - static_cast<float>(o.left),
            static_cast<float>(screen.height) - (y - static_cast<float>(o.top))};
}

// Window coordinates (points, y down) -> the game's screen pixels. They differ on high-DPI screens.
Vector2 WindowToScreen(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window or its sizes cannot be had. A window 800 points wide with
    // 1600 drawable pixels gives 2, so x 100 becomes 200.
    float sx = 1, sy = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (DrawableSize(win, pw, ph) && ww > 0 && wh > 0) {
            sx = static_cast<float>(pw) / static_cast<float>(ww);
            sy = static_cast<float>(ph) / static_cast<float>(wh);
        }
    }
    return DrawableToScreen(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

// Finger coordinates are fractions of the whole window, y down.
Vector2 FingerToScreen(Uint32 windowId, float fx, float fy) {
    int pw = 0, ph = 0;
    // Without a drawable size, the game's own screen stands in for the window so that the fraction
    // still maps to pixels.
    if (!DrawableSize(SDL_GetWindowFromID(windowId), pw, ph)) {
        const ScreenSize s = Device::screenSize();
        pw = s.width;
        ph = s.height;
    }
    return DrawableToScreen(fx * static_cast<float>(pw), fy * static_cast<float>(ph));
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
            // Translate drops events of other buttons on seeing this negative value.
            return -1;
    }
}

bool IsBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

bool IsFullscreenKey(const SDL_Keysym& k) {
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    // Enter needs either Alt key with it; F11 works whatever the modifiers.
    return k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT));
}

bool TranslateWindow(const SDL_WindowEvent& w, InputEvent& out) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = Kind::Focus;
            out.on = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            out.kind = Kind::Shown;
            // Restored, shown and maximised all mean the window is visible, so only the two hiding
            // events turn this off.
            out.on = w.event != SDL_WINDOWEVENT_MINIMIZED && w.event != SDL_WINDOWEVENT_HIDDEN;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The game's screen is the part of the window the view is fitted to, not the whole of it.
            out.kind = Kind::Resize;
            out.width = w.data1;
            out.height = w.data2;
            RenderModule* r = RenderModule::Find();
            // The window's own size set above remains when there is no render device or the event
            // concerns another window.
            if (RenderDevice* d = r ? r->device() : nullptr;
                d && d->window() == SDL_GetWindowFromID(w.windowID)) {
                const PixelRect view = d->FitView();
                out.width = view.width;
                out.height = view.height;
            }
            return true;
        }
        default:
            return false;
    }
}

bool Translate(const SDL_Event& e, InputEvent& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.kind = Kind::Quit;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Comes before the other key tests so that holding F11 does not keep toggling full
            // screen.
            if (e.key.repeat) return false;
            if (IsFullscreenKey(e.key.keysym)) {
                out.kind = Kind::ToggleFullscreen;
                // The release is swallowed: one press gives one toggle.
                return e.type == SDL_KEYDOWN;
            }
            if (!IsBackKey(e.key.keysym.sym)) return false;
            out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            out.key = Key::Back;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events. Those are skipped because the finger
            // events already cover them, and a left button becomes a touch in InputModule, so one
            // finger would count twice.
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
            // The reverse case: touches that SDL makes up from the mouse, whose own events are
            // already handled above.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            out.kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                       : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                : Kind::PointerMove;
            out.pointer = {PointerKey::Source::Finger, static_cast<int64_t>(e.tfinger.fingerId)};
            out.position = FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
            return true;
        }
        case SDL_WINDOWEVENT:
            return TranslateWindow(e.window, out);
        default:
            return false;
    }
}

}  // namespace

void SdlEventSource::Poll(std::vector<InputEvent>& out) {
    // Without SDL's event subsystem there is nothing to poll, and the caller's list stays as it
    // was.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A fresh event each time, so fields that Translate does not set keep their defaults and
        // leftovers of a rejected event are not passed on.
        InputEvent ev;
        if (Translate(e, ev)) out.push_back(ev);
    }
}

bool SdlEventSource::WaitForEvent(int milliseconds) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    // With a null event pointer SDL waits but leaves the event in the queue, where the next Poll
    // finds it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    SDL_Event waiting[32];
    // Peeks at up to 32 window events without removing them. An error gives a negative count, so
    // the loop is skipped and the answer is false, just as after a timeout with nothing queued.
    const int n = SDL_PeepEvents(waiting, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (waiting[i].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
    return false;
}

}  // namespace dino
