#pragma once
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

namespace dino {

class Texture;
class UIPanel;
struct UIQuad;

// Base of the UI toolkit's drawn pieces: a `width` x `height` rectangle in the object's local units
// (on a UI root's layout, units are layout units), placed so that `pivot` ((0, 0) bottom-left,
// (0.5, 0.5) centre) sits at the object's position. Drawn by the render module like any renderer,
// so visibility and its hooks work for widgets too.
// Alpha: what shows is color.a times `alpha` times the alpha of every widget and panel above it (and
// of a panel on its own object);
// the alpha tween drives `alpha`.
// Order: see UIPanel and UIModule (panel depth, then `depth`).
class UIWidget : public Renderer {
    DINO_COMPONENT(UIWidget)
  public:
    int depth = 0;
    float width = 100;
    float height = 100;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    float alpha = 1;

    // The widget's rectangle in its local units (lower-left corner and size).
    Rect localRect() const;
    // color.a * alpha * the alphas above it.
    float finalAlpha() const;
    Color finalColor() const;
    // The panel on its object or the nearest one above it; null when there is none.
    UIPanel* panel() const;

    // Sizes the widget to its picture, one unit per pixel (sprites, textures, labels).
    virtual void MakePixelPerfect() {}
    // Brings derived state up to date with the fields (a label's text layout). The UI module calls
    // it every frame before drawing; drawing and bounds call it too.
    virtual void Refresh() {}

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) const override;

  protected:
    void OnEnable() override;
    // The size the widget draws at: width x height unless the content decides (a label).
    virtual Vector2 drawSize() const { return {width, height}; }
    // What to draw; false when there is nothing (no texture, unknown sprite, empty text).
    virtual bool Content(const Texture*& texture, UIQuad& quad, DrawContext* ctx) const = 0;

  private:
    friend class UIModule;
    bool uiTracked_ = false;
};

}  // namespace dino
