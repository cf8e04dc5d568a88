#pragma once
#include "platform/math/Vector3.h"

namespace dino {

class Water;

// Whether `point` lies inside the water's box (its position and _Size, unrotated), or up to `above`
// over its top (a floating dinosaur bobs with its body a little over the surface).
bool WaterHolds(const Water& water, Vector3 point, float above = 0);
// The first water of the scene that holds `point`, or null: a room template cannot point at the
// level's water, so a dive finds the one its target lies in.
Water* WaterHolding(Vector3 point);
// A scripted dive switches the water's interaction off (no floating, no splashes under the double's
// move) and on again after; on, it is the interactive water again. Nothing without a water.
void SetWaterInteraction(Water* water, bool interaction);

}  // namespace dino
