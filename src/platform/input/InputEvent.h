#pragma once
#include <cstdint>

#include "platform/math/Vector2.h"

namespace dino {

enum class Key { Back };  // Escape on desktop, the back key on Android

// Which pointer an event belongs to. Real fingers, injected fingers and the mouse never share one.
struct PointerKey {
    enum class Source : uint8_t { Mouse, Finger, Injected } source = Source::Mouse;
    int64_t id = 0;
    bool operator==(const PointerKey&) const = default;
};

// One input happening, from SDL or injected by a test or the tour; both go through the same path.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        Resize,
        Focus,             // the window gained (`on`) or lost the keyboard focus
        Shown,             // the window came back (`on`) or was minimised or hidden
        ToggleFullscreen,  // F11 or Alt+Enter
        Quit
    };
    Kind kind = Kind::Quit;
    PointerKey pointer;   // pointer events
    Vector2 position;     // screen pixels, origin bottom-left (pointer and mouse events)
    int button = 0;       // mouse events: 0 left, 1 right, 2 middle
    Key key = Key::Back;  // key events
    int width = 0;        // resize
    int height = 0;
    bool on = false;  // focus and shown events
};

}  // namespace dino
