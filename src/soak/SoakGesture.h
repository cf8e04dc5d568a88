#pragma once
#include <string>

#include "platform/math/Vector2.h"

namespace dino {

// One thing the soak's hand does. Screen pixels, origin bottom-left; seconds of game time.
struct SoakGesture {
    enum class Kind {
        Tap,   // finger down, two frames, finger up at `from`
        Hold,  // finger down at `from` for `seconds` (a walk goes on while a finger is down)
        Drag,  // finger down at `from`, moved to `to` over `seconds`, lifted there (a drop onto a hint)
        Back,  // the back key held for `seconds`
        Rest,  // nothing for `seconds`, so that a play can run
    };
    Kind kind = Kind::Rest;
    Vector2 from, to;
    float seconds = 0;

    std::string Describe() const;
};

}  // namespace dino
