#include "platform/render/SpriteRenderer.h"

#include <utility>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawContext.h"

namespace dino {

Rect SpriteRenderer::FlippedLocalRect() const {
    Rect r = sprite->localRect();
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    return r;
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return LocalRectToWorld(FlippedLocalRect());
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
    if (!sprite || !sprite->texture() || color.a <= 0) return;
    const Matrix3x4 m = ctx.worldToPixel * LocalToWorld();
    const Rect r = FlippedLocalRect();
    float u0, v0, u1, v1;
    sprite->UVs(u0, v0, u1, v1);
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Local y points up and texture v down: the bottom edge samples v1.
    const DrawVertex quad[4] = {
        MakeVertex(m.X(r.x, r.y), m.Y(r.x, r.y), color, u0, v1),
        MakeVertex(m.X(r.xMax(), r.y), m.Y(r.xMax(), r.y), color, u1, v1),
        MakeVertex(m.X(r.xMax(), r.yMax()), m.Y(r.xMax(), r.yMax()), color, u1, v0),
        MakeVertex(m.X(r.x, r.yMax()), m.Y(r.x, r.yMax()), color, u0, v0),
    };
    ctx.batch.Use(*sprite->texture());
    ctx.batch.AddQuad(quad);
}

DINO_REGISTER(SpriteRenderer, Renderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace dino
