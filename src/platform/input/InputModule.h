#pragma once
#include <array>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchTracker.h"
#include "platform/math/Vector3.h"

namespace dino {

class Camera;

// The frame's input step: SDL events (and injected ones, which follow them in the order they were
// injected) become touches, mouse buttons, the back key, screen resizes, the window's focus and
// visibility (which pause and resume the engine), the full-screen key and quit requests. The left
// mouse button is a touch too, so desktop play and tests drive the same code as fingers.
// Injected events wait for the next input step, exactly as real ones wait in SDL's queue.
class InputModule : public EngineModule {
  public:
    static constexpr int kMouseButtons = 3;

    // The module of the current engine, or null.
    static InputModule* Find();

    void OnInput() override;

    // Injection, in screen pixels (origin bottom-left). `finger` names the pointer for its down, moves
    // and up; the touch gets the lowest free finger id, as a real finger does.
    void InjectTouchDown(int finger, Vector2 screen);
    void InjectTouchMove(int finger, Vector2 screen);
    void InjectTouchUp(int finger, Vector2 screen);
    // The same at a world point seen through `camera` (null: the main camera). False, with a warning,
    // when there is no such camera.
    bool InjectTouchDownAt(int finger, Vector3 world, const Camera* camera = nullptr);
    bool InjectTouchMoveAt(int finger, Vector3 world, const Camera* camera = nullptr);
    bool InjectTouchUpAt(int finger, Vector3 world, const Camera* camera = nullptr);
    void InjectMouseDown(int button, Vector2 screen);
    void InjectMouseMove(Vector2 screen);
    void InjectMouseUp(int button, Vector2 screen);
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    void InjectResize(int width, int height);
    // The window's focus and visibility as its events would report them; the game pauses while it
    // is unfocused or not shown (Engine::SetPaused) and resumes when both come back.
    void InjectFocus(bool focused);
    void InjectShown(bool shown);
    void InjectQuit();

    // This frame's state.
    const std::vector<Touch>& touches() const { return tracker_.touches(); }
    int touchCount() const { return static_cast<int>(tracker_.touches().size()); }
    int fingersDown() const { return tracker_.fingersDown(); }
    bool GetMouseButton(int button) const { return Flag(held_, button); }
    bool GetMouseButtonDown(int button) const { return Flag(pressed_, button); }
    bool GetMouseButtonUp(int button) const { return Flag(released_, button); }
    Vector2 mousePosition() const { return mouse_; }
    bool GetKey(Key) const { return backHeld_; }
    bool GetKeyDown(Key) const { return backPressed_; }
    bool GetKeyUp(Key) const { return backReleased_; }

  private:
    static bool Flag(const std::array<bool, kMouseButtons>& a, int b) {
        return b >= 0 && b < kMouseButtons && a[static_cast<size_t>(b)];
    }
    void Inject(InputEvent e) { injected_.push_back(e); }
    bool InjectAt(InputEvent::Kind kind, int finger, Vector3 world, const Camera* camera);
    void Apply(const InputEvent& e);
    void ApplyMouse(const InputEvent& e);

    TouchTracker tracker_;
    std::vector<InputEvent> polled_;
    std::vector<InputEvent> injected_;
    std::array<bool, kMouseButtons> held_{}, pressed_{}, released_{};
    Vector2 mouse_;
    bool backHeld_ = false, backPressed_ = false, backReleased_ = false;
};

}  // namespace dino
