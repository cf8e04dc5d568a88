#pragma once
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace dino {

class Texture;
class UIWidget;
struct DrawContext;
struct UIHierarchy;

// A textured rectangle of a widget, in the widget's local units, with its texture coordinates
// (u right, v down, as SDL samples: v0 is the top edge).
struct UIQuad {
    Rect local;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Draws the quad at the widget's pose, cut by the clipping rectangle of every clipping panel in
// `above` (in each panel's own plane, so rotated and scaled panels clip correctly).
void DrawClipped(const UIWidget& widget, DrawContext& ctx, const Texture& texture, const UIQuad& quad,
                 Color color, const UIHierarchy& above);

// The world x-y box of a local rectangle of the widget after clipping; a rectangle clipped away
// entirely is nowhere (no camera view overlaps it).
Rect ClippedWorldBounds(const UIWidget& widget, const Rect& local, const UIHierarchy& above);

}  // namespace dino
