/*
 * Places an object at a side of a camera's view rectangle, offset by a distance in screen pixels.
 * Current gathers everything the placement depends on into one Inputs value; Apply stores it and
 * moves the object, and LateUpdate applies again only when a fresh value differs.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayerCamera.h"

namespace dino {

namespace {
// Where on the view rectangle each side sits, as fractions of its width and height.
Vector2 SideFraction(UIAnchorSide s) {
    // Fractions run from the bottom-left, so y = 1 is the top. Center leaves the switch for the
    // final return.
    switch (s) {
        case UIAnchorSide::BottomLeft:
            return {0, 0};
        case UIAnchorSide::Left:
            return {0, 0.5f};
        case UIAnchorSide::TopLeft:
            return {0, 1};
        case UIAnchorSide::Top:
            return {0.5f, 1};
        case UIAnchorSide::TopRight:
            return {1, 1};
        case UIAnchorSide::Right:
            return {1, 0.5f};
        case UIAnchorSide::BottomRight:
            return {1, 0};
        case UIAnchorSide::Bottom:
            return {0.5f, 0};
        case UIAnchorSide::Center:
            break;
    }
    return {0.5f, 0.5f};
}
}  // namespace

UIAnchor::Inputs UIAnchor::Current(Camera*& cam) const {
    cam = uiCamera ? uiCamera.get() : LayerCamera(gameObject());
    const ScreenSize s = Device::screenSize();
    // Filled by position, so the order must match the members of Inputs; size and cameraPos stay
    // zero without a camera.
    Inputs in{s.width, s.height, cam, 0, {}, side, pixelOffset};
    if (cam) {
        in.size = cam->orthographicSize;
        in.cameraPos = cam->transform().position();
    }
    return in;
}

void UIAnchor::Apply() {
    Camera* cam = nullptr;
    const Inputs in = Current(cam);
    applied_ = in;
    // Set even when no camera was found: LateUpdate then waits until an input changes, such as a
    // camera turning up.
    hasApplied_ = true;
    if (!cam) return;
    const Rect view = cam->ViewRect();
    const Vector2 f = SideFraction(side);
    // World units per pixel, used for both axes. A view 10 units high on a 500 pixel screen gives
    // 0.02, so an offset of 50 pixels moves the object 1 unit. A screen height of 0 drops the
    // offset instead of dividing by zero.
    const float unitsPerPixel = in.screenH > 0 ? view.height / static_cast<float>(in.screenH) : 0;
    const Vector3 p = transform().position();
    transform().setPosition({view.x + view.width * f.x + pixelOffset.x * unitsPerPixel,
                             view.y + view.height * f.y + pixelOffset.y * unitsPerPixel, p.z});
}

void UIAnchor::Start() {
    Apply();
}

void UIAnchor::LateUpdate() {
    Camera* cam = nullptr;
    if (!hasApplied_ || !(Current(cam) == applied_)) Apply();
}

DINO_REGISTER(UIAnchor, Script) {
    t.Field("side", &UIAnchor::side);
    t.Field("pixelOffset", &UIAnchor::pixelOffset);
    t.Field("uiCamera", &UIAnchor::uiCamera);
}

}  // namespace dino
