/*
 * Picks the camera of highest depth whose culling mask has the object's layer bit.
 */
#include "platform/ui/LayerCamera.h"

#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"

namespace dino {

Camera* LayerCamera(const SceneObject& obj) {
    // Masking with 31 keeps the shift defined: layer 33 tests bit 1.
    const uint32_t bit = 1u << (static_cast<uint32_t>(obj.layer()) & 31u);
    Camera* best = nullptr;
    for (Camera* c : Camera::allCameras())
        if ((static_cast<uint32_t>(c->cullingMask) & bit) && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace dino
