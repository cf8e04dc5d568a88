#pragma once
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace dino {

// Scripts' view of this frame's input, read from the current engine's InputModule (all empty and
// false without one). Screen pixels, origin bottom-left.
class Input {
  public:
    static int touchCount();
    // A touch of this frame, 0 <= index < touchCount() (outside: asserts, and reads as a default touch).
    static Touch GetTouch(int index);
    // 0 left (also touch 0 while held), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // Held now / went down this frame / went up this frame.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace dino
