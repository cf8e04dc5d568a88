#include "platform/ui/UIDragObject.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/UICamera.h"

namespace dino {

namespace {
constexpr Vector3 kForward{0, 0, 1};  // cameras look along their own +z
// Below this speed (world units per second) coasting stops.
constexpr float kRestSpeed = 1e-3f;
// Weight of the newest frame in the finger speed estimate.
constexpr float kSpeedSmoothing = 0.5f;
}  // namespace

Transform& UIDragObject::dragTarget() const {
    Transform* t = target.get();
    return t ? *t : transform();
}

bool UIDragObject::FromPressingTouch() const {
    const UICamera::Touch* t = UICamera::currentTouch();
    return pressed_ && t && t->serial == pressSerial_;
}

bool UIDragObject::PressHeld() const {
    const UICamera::Touch* t = UICamera::GetTouch(pressFinger_);
    return t && t->serial == pressSerial_ && !t->released;
}

void UIDragObject::OnPress(bool down) {
    const UICamera::Touch* t = UICamera::currentTouch();
    if (!t) return;
    if (!down) {
        if (FromPressingTouch()) OnPressRelease();
        return;
    }
    if (pressed_ && PressHeld()) return;
    Camera* cam = UICamera::currentCamera();
    if (!cam) return;
    pressed_ = true;
    pressFinger_ = t->fingerId;
    pressSerial_ = t->serial;
    camera_ = cam;
    planePoint_ = t->lastHit;
    planeNormal_ = cam->transform().rotation() * -kForward;
    lastScreen_ = t->position;
    fingerPoint_ = planePoint_;
    frameDelta_ = velocity_ = momentum_ = {};
}

void UIDragObject::OnDrag(Vector2) {
    const UICamera::Touch* t = UICamera::currentTouch();
    // Both points through the camera as it is now: a camera that follows the target moves between
    // drag events, and a point kept from the last event would count its move as the finger's (the
    // target would run away from a finger that drags it sideways).
    Vector3 p, last;
    if (!FromPressingTouch() || !FingerOnPlane(t->position, p) || !FingerOnPlane(lastScreen_, last)) return;
    const Vector3 step = Vector3::Scale(p - last, dragMovement);
    lastScreen_ = t->position;
    fingerPoint_ = p;
    frameDelta_ += step;
    OnDragStep(step);
}

void UIDragObject::OnDragStart() {
    if (FromPressingTouch()) OnDragStarted();
}

void UIDragObject::OnDragEnd() {
    if (FromPressingTouch()) OnDragEnded();
}

bool UIDragObject::FingerOnPlane(Vector2 screen, Vector3& out) const {
    const Camera* cam = camera_.get();
    if (!cam) return false;
    const Vector3 origin = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector3 dir = cam->transform().rotation() * kForward;
    const float facing = Vector3::Dot(dir, planeNormal_);
    if (std::abs(facing) < 1e-6f) return false;  // the view runs along the plane
    out = origin + dir * (Vector3::Dot(planePoint_ - origin, planeNormal_) / facing);
    return true;
}

void UIDragObject::MoveTarget(Vector3 d) {
    Transform& tr = dragTarget();
    Vector3 p = tr.position() + d;
    if (restrictWithinPanel) {
        const Rect& r = panelRect;
        const Vector3 wanted = p;
        p.x = std::max(r.xMin(), std::min(p.x, r.xMax()));
        p.y = std::max(r.yMin(), std::min(p.y, r.yMax()));
        // Coasting into an edge stops along that axis instead of pressing on it.
        if (p.x != wanted.x) momentum_.x = 0;
        if (p.y != wanted.y) momentum_.y = 0;
    }
    tr.setPosition(p);
}

void UIDragObject::FoldVelocity(float dt) {
    if (dt > 0) velocity_ = Vector3::Lerp(velocity_, frameDelta_ / dt, kSpeedSmoothing);
    frameDelta_ = {};
}

void UIDragObject::EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    FoldVelocity(Time::deltaTime());
    momentum_ = velocity_ * momentumAmount;
}

void UIDragObject::Update() {
    const float dt = Time::deltaTime();
    if (pressed_) {
        FoldVelocity(dt);
        return;
    }
    if (momentum_ == Vector3{} || dt <= 0) return;
    OnDragStep(momentum_ * dt);
    momentum_ = momentum_ * std::exp(-std::max(momentumDamping, 0.f) * dt);
    if (momentum_.Magnitude() < kRestSpeed) momentum_ = {};
}

void UIDragObject::OnDisable() {
    frameDelta_ = velocity_ = momentum_ = {};
}

DINO_REGISTER(UIDragObject, Script) {
    t.Field("target", &UIDragObject::target);
    t.Field("dragMovement", &UIDragObject::dragMovement);
    t.Field("momentumAmount", &UIDragObject::momentumAmount);
    t.Field("momentumDamping", &UIDragObject::momentumDamping);
    t.Field("restrictWithinPanel", &UIDragObject::restrictWithinPanel);
    t.Field("panelRect", &UIDragObject::panelRect);
}

}  // namespace dino
