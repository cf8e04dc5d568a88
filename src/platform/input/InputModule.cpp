/*
 * Turns a frame's events into the state that scripts read. OnInput resets the one-frame state,
 * polls SDL and applies the polled events, then the injected ones; Apply routes each to the touch
 * tracker, the mouse and key flags, the device or the engine. The Inject methods only queue, so
 * their events take effect in a later OnInput. Held flags carry over between frames, while pressed
 * and released flags describe a single one.
 */
#include "platform/input/InputModule.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/SdlEventSource.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"

namespace dino {

namespace {
using Kind = InputEvent::Kind;
// One fixed key, so the left button's down, moves and up reach the tracker as the same pointer.
constexpr PointerKey kMousePointer{PointerKey::Source::Mouse, 0};
}  // namespace

InputModule* InputModule::Find() {
    return Engine::current ? Engine::current->FindModule<InputModule>() : nullptr;
}

void InputModule::OnInput() {
    // The resets must precede the events, which set these flags anew. The held flags are left
    // alone, since a button kept down sends no further events.
    tracker_.BeginFrame();
    pressed_ = {};
    released_ = {};
    backPressed_ = backReleased_ = false;

    // Poll appends, so last frame's events have to be removed first.
    polled_.clear();
    SdlEventSource::Poll(polled_);
    for (const InputEvent& e : polled_) Apply(e);
    // Handlers of the events below may inject more; those wait for the next frame.
    std::vector<InputEvent> batch;
    // Swapping also keeps the loop valid: an injection during it grows injected_, not the vector
    // being walked.
    batch.swap(injected_);
    for (const InputEvent& e : batch) Apply(e);
}

void InputModule::Apply(const InputEvent& e) {
    switch (e.kind) {
        case Kind::PointerDown:
            tracker_.Down(e.pointer, e.position);
            break;
        case Kind::PointerMove:
            tracker_.Move(e.pointer, e.position);
            break;
        case Kind::PointerUp:
            tracker_.Up(e.pointer, e.position);
            break;
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp:
            ApplyMouse(e);
            break;
        case Kind::KeyDown:
            // Only a change of state counts, so a second down while held is no new press. A down
            // and an up in one frame leave both pressed and released set, with held false.
            if (!backHeld_) backPressed_ = true;
            backHeld_ = true;
            break;
        case Kind::KeyUp:
            if (backHeld_) backReleased_ = true;
            backHeld_ = false;
            break;
        case Kind::Resize:
            Device::SetScreenSize(e.width, e.height);
            break;
        case Kind::Focus:
        case Kind::Shown:
            if (e.kind == Kind::Focus)
                Device::SetWindowFocused(e.on);
            else
                Device::SetWindowShown(e.on);
            // The pause state is taken from Device as a whole, not from this event: regaining
            // focus must not resume a window that is still hidden. Device therefore has to be
            // updated first.
            if (Engine::current) Engine::current->SetPaused(Device::inBackground());
            break;
        case Kind::ToggleFullscreen:
            if (RenderModule* r = RenderModule::Find(); r && r->device()) r->device()->ToggleFullscreen();
            break;
        case Kind::Quit:
            if (Engine::current) Engine::current->RequestQuit();
            break;
    }
}

void InputModule::ApplyMouse(const InputEvent& e) {
    // Recorded before the button is checked, so an event with an unknown button still moves the
    // mouse.
    mouse_ = e.position;
    const bool valid = e.button >= 0 && e.button < kMouseButtons;
    // An unknown button maps to index 0 just to keep b in range; the branches that use b also
    // require valid.
    const auto b = static_cast<size_t>(valid ? e.button : 0);
    if (e.kind == Kind::MouseDown && valid) {
        if (!held_[b]) pressed_[b] = true;
        held_[b] = true;
        // The left button alone doubles as a touch; the others change just their flags.
        if (b == 0) tracker_.Down(kMousePointer, e.position);
    } else if (e.kind == Kind::MouseUp && valid) {
        if (held_[b]) released_[b] = true;
        held_[b] = false;
        if (b == 0) tracker_.Up(kMousePointer, e.position);
    } else if (e.kind == Kind::MouseMove && held_[0]) {
        // Hovering is no touch: without the left button held, a move updates mouse_ and nothing
        // else.
        tracker_.Move(kMousePointer, e.position);
    }
}

void InputModule::InjectTouchDown(int finger, Vector2 p) {
    Inject({.kind = Kind::PointerDown, .pointer = {PointerKey::Source::Injected, finger}, .position = p});
}
void InputModule::InjectTouchMove(int finger, Vector2 p) {
    Inject({.kind = Kind::PointerMove, .pointer = {PointerKey::Source::Injected, finger}, .position = p});
}
void InputModule::InjectTouchUp(int finger, Vector2 p) {
    Inject({.kind = Kind::PointerUp, .pointer = {PointerKey::Source::Injected, finger}, .position = p});
}

bool InputModule::InjectAt(Kind kind, int finger, Vector3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) {
        Log::Warning(
            "touch injection at a world point needs a camera: none given and no enabled camera is "
            "tagged \"MainCamera\"");
        return false;
    }
    // Projected at the time of the call, so a camera that moves before the next input step does
    // not shift the touch.
    const Vector3 s = camera->WorldToScreenPoint(world);
    Inject({.kind = kind, .pointer = {PointerKey::Source::Injected, finger}, .position = {s.x, s.y}});
    return true;
}
bool InputModule::InjectTouchDownAt(int finger, Vector3 w, const Camera* c) {
    return InjectAt(Kind::PointerDown, finger, w, c);
}
bool InputModule::InjectTouchMoveAt(int finger, Vector3 w, const Camera* c) {
    return InjectAt(Kind::PointerMove, finger, w, c);
}
bool InputModule::InjectTouchUpAt(int finger, Vector3 w, const Camera* c) {
    return InjectAt(Kind::PointerUp, finger, w, c);
}

void InputModule::InjectMouseDown(int button, Vector2 p) {
    Inject({.kind = Kind::MouseDown, .position = p, .button = button});
}
void InputModule::InjectMouseMove(Vector2 p) {
    Inject({.kind = Kind::MouseMove, .position = p});
}
void InputModule::InjectMouseUp(int button, Vector2 p) {
    Inject({.kind = Kind::MouseUp, .position = p, .button = button});
}
void InputModule::InjectKeyDown(Key k) {
    Inject({.kind = Kind::KeyDown, .key = k});
}
void InputModule::InjectKeyUp(Key k) {
    // Reads as a release only if the back key is held when this is applied; a down queued earlier
    // in the same frame is enough.
    Inject({.kind = Kind::KeyUp, .key = k});
}
void InputModule::InjectResize(int w, int h) {
    Inject({.kind = Kind::Resize, .width = w, .height = h});
}
void InputModule::InjectFocus(bool focused) {
    Inject({.kind = Kind::Focus, .on = focused});
}
void InputModule::InjectShown(bool shown) {
    Inject({.kind = Kind::Shown, .on = shown});
}
void InputModule::InjectQuit() {
    Inject({.kind = Kind::Quit});
}

}  // namespace dino
