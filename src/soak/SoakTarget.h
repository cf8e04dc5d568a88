#pragma once
#include "platform/math/Vector2.h"

namespace dino {

// Something on the screen a child's finger may go for. Screen pixels, origin bottom-left.
struct SoakTarget {
    enum class Kind { Dinosaur, Hint, Button };
    Kind kind = Kind::Button;
    Vector2 screen;
};

}  // namespace dino
