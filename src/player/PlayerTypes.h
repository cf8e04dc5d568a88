#pragma once
// The dinosaur's enumerations. Scene data and every interaction store them by name (or by value), so
// the order of the values never changes. `Suprise` is the stored name and stays misspelt.

namespace dino {

enum class State { None, Stop, Drag, DragEnd, Walk, Dive, Surprised, Fall, FallDown };
enum class IdleState { LandIdle, SwimIdle };
enum class WalkState { LandWalk, SwimWalk };
enum class ControlMode { SystemControl, PlayerControl };
enum class PlayerAudio { None, Stop, Drag, DragEnd, Walk, Suprise };

}  // namespace dino
