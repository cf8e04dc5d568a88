/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen for an orthographic view. Viewport coordinates run from 0 to 1 across the view, with the
 * camera at 0.5, and the screen conversions are built on top of them. The view's height comes from
 * orthographicSize and its width from the aspect ratio. WorldToPixel does the same job as a single
 * matrix, for a target of a given size and with y pointing down.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// Cameras of every engine in this process; handles, so a destroyed camera simply reads empty.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> list;
    return list;
}

float HalfHeight(const Camera& c) {
    // The floor keeps a zero or negative size from giving an empty or flipped view, and from
    // causing a division by zero height.
    return std::max(c.orthographicSize, 1e-4f);
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    // Removing any earlier entry first avoids duplicates and puts a re-enabled camera at the end.
    // That order matters: main() returns the first match. Dead handles are cleared in the same
    // pass.
    std::erase_if(list, [this](const Ref<Camera>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

Camera* Camera::main() {
    for (const Ref<Camera>& r : Enabled())
        if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Ref<Camera>& r : Enabled())
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
}

float Camera::aspect() const {
    const ScreenSize s = Device::screenSize();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

int Camera::pixelWidth() const {
    return Device::screenSize().width;
}
int Camera::pixelHeight() const {
    return Device::screenSize().height;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 v = t.rotation().Inverse() * (world - t.position());
    // With orthographicSize 5 and aspect 2, the half sizes are 5 and 10. A point 5 units to the
    // right of an unrotated camera lands at x = 5 / 20 + 0.5 = 0.75.
    const float hh = HalfHeight(*this), hw = hh * aspect();
    return {v.x / (2 * hw) + 0.5f, v.y / (2 * hh) + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const Transform& t = transform();
    const float hh = HalfHeight(*this), hw = hh * aspect();
    const Vector3 v{(vp.x - 0.5f) * 2 * hw, (vp.y - 0.5f) * 2 * hh, vp.z};
    return t.position() + t.rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // At least 1, so that a screen without a size does not divide by zero.
    const float w = static_cast<float>(std::max(pixelWidth(), 1)),
                h = static_cast<float>(std::max(pixelHeight(), 1));
    return {s.x / w, s.y / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::ViewRect() const {
    const Transform& t = transform();
    const float hh = HalfHeight(*this), hw = hh * aspect();
    return Matrix3x4::Pose(t.position(), t.rotation(), {1, 1, 1}).MapRect({-hw, -hh, 2 * hw, 2 * hh});
}

Matrix3x4 Camera::WorldToPixel(int width, int height) const {
    const Transform& t = transform();
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    // The width follows the target's own proportions, not the device screen's as aspect() would.
    const float hh = HalfHeight(*this), hw = hh * w / h;
    // World -> view (undo the camera's pose), then view units -> pixels with y turned downwards.
    const Vector3 c = t.position();
    Matrix3x4 view = Matrix3x4::Pose({}, t.rotation().Inverse(), {1, 1, 1});
    // The right-hand matrix acts first: the camera is moved to the origin, and only then is its
    // rotation undone. Swapping them would turn the world about the wrong point.
    view = view * Matrix3x4::Pose({-c.x, -c.y, -c.z}, {}, {1, 1, 1});
    // For 800 x 600 and a half height of 5, the scale is 60 pixels a unit. A point 5 units above
    // the camera lands at y = 300 - 5 * 60 = 0, the top edge.
    Matrix3x4 pixels = Matrix3x4::Pose({w / 2, h / 2, 0}, {}, {w / (2 * hw), -h / (2 * hh), 1});
    return pixels * view;
}

DINO_REGISTER(Camera, Component) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace dino
