/*
 * Moves a list by moving its own object while shifting the panel's clipping rectangle the opposite
 * way. Touch events set dragging_ and add up frameDrag_; Update turns that sum into velocity_
 * during a drag, and after release uses it to glide or drops it to spring back. Every movement
 * goes through MoveRelative, and ConstrainOffset tells how far the content is past an end. The
 * content keeps its local coordinates during a scroll, so that offset changes because the clipping
 * rectangle moves over it.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/LayerCamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dino {

namespace {
// Below these the glide and the spring stop (units per second, units).
constexpr float kStopSpeed = 1.f;
// An exponential approach never quite arrives, so the last half unit is covered in one step.
constexpr float kSnapDistance = 0.5f;

// Dividing by a scale close to 0 gives 0, so a flattened list does not jump.
float SafeDiv(float a, float b) {
    return std::abs(b) > 1e-6f ? a / b : 0.f;
}
}  // namespace

UIPanel* UIScrollView::panel() const {
    return gameObject().GetComponent<UIPanel>();
}

Rect UIScrollView::contentBounds() const {
    std::vector<UIWidget*> widgets;
    // Starts at the children, so a widget on the scroll view's own object does not count as
    // content.
    for (const auto& ch : gameObject().children()) ch->GetComponentsInChildren<UIWidget>(widgets);
    const Transform& self = transform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (UIWidget* w : widgets) {
        if (!w->enabled()) continue;
        const Rect r = w->localRect();
        const Vector3 corners[4] = {
            {r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
        for (const Vector3& c : corners) {
            // Goes from the widget's units through world space into this object's units, so
            // widgets with different parents, scales or rotations can share one box with the
            // clipping rectangle.
            const Vector3 p = self.InverseTransformPoint(w->transform().TransformPoint(c));
            // The first corner seeds the box; starting from zeros would pull the origin into it.
            if (!any) x0 = x1 = p.x, y0 = y1 = p.y;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            any = true;
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 UIScrollView::ConstrainOffset() const {
    const UIPanel* p = panel();
    if (!p || !restrictWithinPanel) return {};
    const Rect c = contentBounds();
    if (c.width <= 0 && c.height <= 0) return {};
    const Rect r = p->clipRect();
    Vector2 s;
    if (movement != UIScrollMovement::Vertical) {
        // Content that fits, or whose left edge has come inside the window, is lined up on the
        // left; the right edge matters just for wider content.
        if (c.width <= r.width || c.xMin() > r.xMin())
            s.x = r.xMin() - c.xMin();
        else if (c.xMax() < r.xMax())
            s.x = r.xMax() - c.xMax();
    }
    if (movement != UIScrollMovement::Horizontal) {
        // With the window's top at 100 and the content's top at 80, the content must go up by 20.
        // If instead tall content has its bottom at -60 above a window bottom of -100, it must go
        // down by 40.
        if (c.height <= r.height || c.yMax() < r.yMax())
            s.y = r.yMax() - c.yMax();
        else if (c.yMin() > r.yMin())
            s.y = r.yMin() - c.yMin();
    }
    return s;
}

void UIScrollView::MoveRelative(Vector2 d) {
    Transform& t = transform();
    const Vector3 scale = t.localScale();
    const Vector3 lp = t.localPosition();
    // The delta is in local units and the position in the parent's, hence the scale: with scale 2,
    // a delta of 10 moves the object by 20.
    t.setLocalPosition({lp.x + d.x * scale.x, lp.y + d.y * scale.y, lp.z});
    // The clipping rectangle takes the unscaled delta, being in local units already. Leaving this
    // out would make the window travel with the content.
    if (UIPanel* p = panel()) p->clipCenter -= d;
}

bool UIScrollView::isMoving() const {
    const Vector2 s = ConstrainOffset();
    return velocity_ != Vector2{} || std::abs(s.x) > 0 || std::abs(s.y) > 0;
}

Vector2 UIScrollView::Constrain(Vector2 d) const {
    if (movement == UIScrollMovement::Horizontal) d.y = 0;
    if (movement == UIScrollMovement::Vertical) d.x = 0;
    return d;
}

Vector2 UIScrollView::ScreenToPanel(Vector2 px) const {
    const Camera* cam = LayerCamera(gameObject());
    const int h = Device::screenHeight();
    // The camera shows twice its orthographic size over the screen's height: 288 on 1080 pixels
    // gives about 0.53 units per pixel. Without a camera or a height, a pixel counts as one unit.
    const float unitsPerPixel = cam && h > 0 ? 2 * cam->orthographicSize / static_cast<float>(h) : 1.f;
    const Vector3 s = transform().lossyScale();
    return {SafeDiv(px.x * unitsPerPixel, s.x), SafeDiv(px.y * unitsPerPixel, s.y)};
}

void UIScrollView::OnPress(bool pressed) {
    if (pressed)
        velocity_ = {};  // a finger on a gliding list catches it
    else
        dragging_ = false;
}

void UIScrollView::OnDragStart() {
    if (!canScroll) return;
    dragging_ = true;
    velocity_ = {};
    frameDrag_ = {};
}

void UIScrollView::OnDrag(Vector2 screenDelta) {
    if (!canScroll) return;
    // Set here as well as in OnDragStart, so a drag goes on if canScroll is turned on halfway
    // through it.
    dragging_ = true;
    const Vector2 d = Constrain(ScreenToPanel(screenDelta));
    const Vector2 before = ConstrainOffset();
    MoveRelative(d);
    // Pulled further past an end, the content follows the finger half as far.
    const Vector2 after = ConstrainOffset();
    // Gives back half of the overshoot this move added, and nothing when the move leads back
    // towards the window. A move of 30 that ends 10 past the end returns 5, so the content travels
    // 25.
    auto giveBack = [](float was, float now, float moved) {
        const float gained = std::abs(now) - std::abs(was);
        return gained > 0 ? gained * 0.5f * (moved > 0 ? 1.f : -1.f) : 0.f;
    };
    const Vector2 back{giveBack(before.x, after.x, d.x), giveBack(before.y, after.y, d.y)};
    MoveRelative(-back);
    // Several drags can arrive between two updates, so the distances really moved are summed.
    frameDrag_ += d - back;
}

void UIScrollView::OnDragEnd() {
    dragging_ = false;
}

void UIScrollView::Update() {
    const float dt = Clock::current ? Clock::current->unscaledDeltaTime : 0.f;
    if (!canScroll) {
        // Turned off, the content stays where it was put (an anchored list that fits), even past an end.
        velocity_ = {};
        dragging_ = false;
        return;
    }
    // No time has passed: the division by dt below needs a positive value, and frameDrag_ waits
    // for the next update.
    if (dt <= 0) return;
    // A drag of 10 units in 0.02 s is a speed of 500; from rest, velocity_ goes to 250, then to
    // 125 after an update without movement.
    if (dragging_) {
        // The speed the finger had over the last frames; holding still lets it fade.
        velocity_ = Vector2::Lerp(velocity_, frameDrag_ / dt, 0.5f);
        frameDrag_ = {};
        return;
    }
    const Vector2 over = ConstrainOffset();
    // An overshoot takes precedence over the glide and ends it.
    if (over != Vector2{}) {
        velocity_ = {};
        // The share closed depends on elapsed time, so the spring feels alike at different frame
        // rates. At strength 13 and 0.02 s it is 1 - exp(-0.26), about 23 of 100 units.
        Vector2 step = over * (1 - std::exp(-springStrength * dt));
        if ((over - step).Magnitude() < kSnapDistance) step = over;
        MoveRelative(step);
        return;
    }
    if (velocity_ == Vector2{}) return;
    MoveRelative(Constrain(velocity_ * dt));
    velocity_ *= std::exp(-momentumDamping * dt);
    // Exponential damping alone would take very long to reach 0, and isMoving() would stay true
    // all that while.
    if (velocity_.Magnitude() < kStopSpeed) velocity_ = {};
}

DINO_REGISTER(UIScrollView, Script) {
    t.Field("movement", &UIScrollView::movement);
    t.Field("canScroll", &UIScrollView::canScroll);
    t.Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
    t.Field("momentumDamping", &UIScrollView::momentumDamping);
    t.Field("springStrength", &UIScrollView::springStrength);
}

}  // namespace dino
