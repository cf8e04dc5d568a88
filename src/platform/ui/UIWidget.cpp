/*
 * Holds what all widgets share: the rectangle around the pivot, the colour with inherited alpha,
 * and the drawing sequence. Draw refreshes the widget, gathers the panels and alphas above it,
 * asks the derived class's Content for a texture, and passes the result to DrawClipped.
 */
#include "platform/ui/UIWidget.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIHierarchy.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIQuad.h"

namespace dino {

Rect UIWidget::localRect() const {
    const Vector2 s = drawSize();
    // Puts the pivot at the local origin: a 100 x 40 widget with pivot {0.5, 0.5} starts at {-50,
    // -20}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

float UIWidget::finalAlpha() const {
    return color.a * alpha * UIHierarchy::Of(gameObject()).alpha;
}

Color UIWidget::finalColor() const {
    return {color.r, color.g, color.b, finalAlpha()};
}

UIPanel* UIWidget::panel() const {
    return UIPanel::Find(gameObject());
}

// The render module holds renderers as const; bringing derived state up to date with the fields is
// no visible change, and every widget lives in a mutable scene object.
Rect UIWidget::WorldBounds() const {
    // Comes before localRect(), so the box is measured on current state.
    const_cast<UIWidget*>(this)->Refresh();
    return ClippedWorldBounds(*this, localRect(), UIHierarchy::Of(gameObject()));
}

void UIWidget::Draw(DrawContext& ctx) const {
    const_cast<UIWidget*>(this)->Refresh();
    // Gathered once for both alpha and clipping; calling finalAlpha() here would gather it a
    // second time.
    const UIHierarchy above = UIHierarchy::Of(gameObject());
    const Color c{color.r, color.g, color.b, color.a * alpha * above.alpha};
    if (c.a <= 0) return;
    const Texture* tex = nullptr;
    UIQuad quad;
    quad.local = localRect();
    // The rectangle is filled in beforehand, so Content can leave it or change it.
    if (!Content(tex, quad, &ctx) || !tex) return;
    DrawClipped(*this, ctx, *tex, quad, c, above);
}

void UIWidget::OnEnable() {
    Renderer::OnEnable();
    if (UIModule* m = UIModule::Find()) m->Track(*this);
}

DINO_REGISTER(UIWidget, Renderer) {
    t.Field("depth", &UIWidget::depth);
    t.Field("width", &UIWidget::width);
    t.Field("height", &UIWidget::height);
    t.Field("pivot", &UIWidget::pivot);
    t.Field("color", &UIWidget::color);
    t.Field("alpha", &UIWidget::alpha);
    t.Method("MakePixelPerfect", &UIWidget::MakePixelPerfect);
}

}  // namespace dino
