/*
 * Finds the water whose upright box holds a point, by a linear search of the scene, and switches a
 * water's physics interaction on or off.
 */
#include "interactions/pattern/WaterAt.h"

#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "water/Water.h"

namespace dino {

bool WaterHolds(const Water& water, Vector3 point, float above) {
    const Vector3 at = water.transform().position();
    const float dy = point.y - at.y, half = water._Size.y / 2;
    // The edges count as inside. With _Size.y 4 and above 0.5, dy may run from -2 to 2.5.
    return std::abs(point.x - at.x) <= water._Size.x / 2 && dy >= -half && dy <= half + above;
}

Water* WaterHolding(Vector3 point) {
    for (Water* water : FindObjectsOfType<Water>())
        if (WaterHolds(*water, point)) return water;
    return nullptr;
}

void SetWaterInteraction(Water* water, bool interaction) {
    if (!water) return;
    water->_UsePhysics = interaction;
    if (interaction) water->_Type = Water::Type::Interaction;
}

}  // namespace dino
