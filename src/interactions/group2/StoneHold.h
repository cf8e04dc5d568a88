#pragma once

namespace dino {

class RigidBody2D;

// How the gravel bridge holds its slabs and pebbles until they drop.
//
// A held stone has every constraint set (FreezeAll) and is kinematic while it is: a frozen dynamic
// body still takes part in the contact solve with its own mass and is only put back after the step,
// so a 400 kg dinosaur standing on a 40 kg slab would push it (and sink with it) a little every
// step. A kinematic body is immovable in the solve, and it still follows its parent's moves (the
// slab's sag carries its pebbles). Letting go makes the stone dynamic with no constraint.
void HoldStone(RigidBody2D& body);
void LetStoneGo(RigidBody2D& body);
// Whether the stone is held (as HoldStone leaves it).
bool StoneHeld(const RigidBody2D& body);

}  // namespace dino
