#include "platform/render/SpriteRenderer.h"

#include <cmath>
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

void SpriteRenderer::PixelCorners(const Matrix3x4& worldToPixel, float (&x)[4], float (&y)[4]) const {
    const Matrix3x4 m = worldToPixel * LocalToWorld();
    const Rect r = FlippedLocalRect();
    const float lx[4] = {r.x, r.xMax(), r.xMax(), r.x}, ly[4] = {r.y, r.y, r.yMax(), r.yMax()};
    for (int i = 0; i < 4; ++i) {
        x[i] = m.X(lx[i], ly[i]);
        y[i] = m.Y(lx[i], ly[i]);
    }
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
    if (!sprite || !sprite->texture() || color.a <= 0) return;
    float x[4], y[4];
    PixelCorners(ctx.worldToPixel, x, y);
    float u0, v0, u1, v1;
    sprite->UVs(u0, v0, u1, v1);
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Local y points up and texture v down: the bottom edge samples v1.
    const DrawVertex quad[4] = {
        MakeVertex(x[0], y[0], color, u0, v1),
        MakeVertex(x[1], y[1], color, u1, v1),
        MakeVertex(x[2], y[2], color, u1, v0),
        MakeVertex(x[3], y[3], color, u0, v0),
    };
    ctx.batch.Use(*sprite->texture());
    ctx.batch.AddQuad(quad);
}

std::optional<Color> SpriteRenderer::FlatColourOver(const Matrix3x4& worldToPixel, int width,
                                                    int height) const {
    if (!sprite || !sprite->texture() || !sprite->texture()->flatColour()) return std::nullopt;
    // Untinted as the batch sees it: every channel rounds to 255.
    const DrawVertex tint = MakeVertex(0, 0, color, 0, 0);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return std::nullopt;
    float x[4], y[4];
    PixelCorners(worldToPixel, x, y);
    const float area = (x[2] - x[0]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[0]);
    if (!(std::abs(area) >= 1)) return std::nullopt;  // squashed flat, or not a number
    // The quad is convex: it holds the screen when it holds the screen's corners, every one on the
    // same side of each of its edges (either way round: flips and mirroring scales reverse it).
    const float cx[4] = {0, static_cast<float>(width), static_cast<float>(width), 0};
    const float cy[4] = {0, 0, static_cast<float>(height), static_cast<float>(height)};
    for (const float side : {1.f, -1.f}) {
        bool holds = true;
        for (int e = 0; e < 4 && holds; ++e) {
            const int n = (e + 1) % 4;
            for (int c = 0; c < 4 && holds; ++c)
                holds = side * ((x[n] - x[e]) * (cy[c] - y[e]) - (y[n] - y[e]) * (cx[c] - x[e])) >= 0;
        }
        if (holds) return sprite->texture()->flatColour();
    }
    return std::nullopt;
}

DINO_REGISTER(SpriteRenderer, Renderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace dino
