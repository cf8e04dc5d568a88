#pragma once
#include <functional>

#include "platform/motion/Easing.h"

namespace dino {

// Which coordinates a motion reads and writes: world, or the object's parent's space.
enum class MotionSpace { World, Local };

// What a motion does at its end: stop there, start again from the beginning, or come back.
enum class LoopType { None, Loop, PingPong };

// Options of one motion call, written with designated initializers in this order:
//     Motion::MoveBy(go, {0, 2, 0}, 0.5f, {.ease = EaseType::EaseOutQuad});
struct MotionOptions {
    // The library's default easing: a fast start that settles softly.
    EaseType ease = EaseType::EaseOutExpo;
    float delay = 0;  // seconds before the motion starts (its start values are read then)
    MotionSpace space = MotionSpace::World;
    LoopType loop = LoopType::None;
    bool ignoreTimeScale = false;  // real time instead of game time
    // Paths only. A speed in units per second, when above 0, sets the time of each pass.
    float speed = 0;
    // Paths only: turn the object about z so that its +x axis points along the direction of travel.
    bool orientToPath = false;
    // Paths only: first travel from where the object stands to the path's first point (once, not
    // on every loop); otherwise the object starts on that point.
    bool moveToPath = false;
    // Paths only: a smooth curve through the points (Catmull-Rom) rather than straight segments.
    bool curved = true;
    // Called once when a motion that does not loop has ended; not when it is stopped or replaced.
    std::function<void()> onComplete;
};

}  // namespace dino
