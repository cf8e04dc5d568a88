/*
 * Shifts an object around its starting place as the pointer moves, recomputing from startPos on
 * every update so that offsets never add up.
 */
#include "player/camera/CameraMove.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

// On a 1024 x 768 screen, a pointer at (612, 384) gives (1, 0).
Vector3 CameraMove::Offset(Vector3 pointer, int width, int height) {
    const Vector3 centre{static_cast<float>(width / 2), static_cast<float>(height / 2), 0};
    return (pointer - centre) * 0.01f;
}

void CameraMove::Start() {
    startPos = transform().position();
}

void CameraMove::Update() {
    transform().setPosition(startPos +
                            Offset(Input::mousePosition(), Device::screenWidth(), Device::screenHeight()));
}

DINO_REGISTER(CameraMove, Script) {
    t.Field("startPos", &CameraMove::startPos);
}

}  // namespace dino
