#pragma once
#include "platform/math/Vector2.h"

namespace dino {

// Began in the frame the finger lands, Moved in frames it moved, Stationary in frames it did not,
// Ended in the one frame after it lifted (even a tap shorter than a frame shows Began, then Ended).
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the left mouse button) on the screen. Positions are screen pixels, origin at the
// bottom-left, y up, as cameras convert them.
struct Touch {
    int fingerId = 0;  // the lowest id free when it landed: the first finger is 0
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace dino
