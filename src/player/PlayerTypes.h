#pragma once
// The dinosaur's enumerations. Scene data and every interaction store them by name (or by value), so
// the order of the values never changes. `Suprise` is the stored name and stays misspelt.
#include "platform/reflect/FieldTypes.h"

namespace dino {

enum class State { None, Stop, Drag, DragEnd, Walk, Dive, Surprised, Fall, FallDown };
DINO_ENUM(State, None, Stop, Drag, DragEnd, Walk, Dive, Surprised, Fall, FallDown);
enum class IdleState { LandIdle, SwimIdle };
DINO_ENUM(IdleState, LandIdle, SwimIdle);
enum class WalkState { LandWalk, SwimWalk };
DINO_ENUM(WalkState, LandWalk, SwimWalk);
enum class ControlMode { SystemControl, PlayerControl };
DINO_ENUM(ControlMode, SystemControl, PlayerControl);
enum class PlayerAudio { None, Stop, Drag, DragEnd, Walk, Suprise };
DINO_ENUM(PlayerAudio, None, Stop, Drag, DragEnd, Walk, Suprise);

}  // namespace dino
