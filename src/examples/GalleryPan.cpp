#include "examples/GalleryPan.h"

#include <algorithm>
#include <cmath>

#include "examples/GalleryGrid.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace dino {

void GalleryPan::LateUpdate() {
    elapsed_ += Time::deltaTime();
    GalleryGrid* g = grid.get();
    Camera* cam = gameObject().GetComponent<Camera>();
    if (!g || !cam || g->pictureCount() == 0) return;
    const Rect box = g->bounds();
    const float halfWidth = cam->orthographicSize * cam->aspect();
    // From the view's left edge on the grid's left edge to its right edge on the grid's right edge.
    const float span = std::max(0.f, box.width - 2 * halfWidth);
    float along = span > 0 ? std::fmod(elapsed_ * speed, 2 * span) : 0;
    if (along > span) along = 2 * span - along;
    Vector3 p = transform().position();
    p.x = (span > 0 ? box.xMin() + halfWidth : box.center().x) + along;
    transform().setPosition(p);
}

DINO_REGISTER(GalleryPan, Script) {
    t.Field("grid", &GalleryPan::grid);
    t.Field("speed", &GalleryPan::speed);
}

}  // namespace dino
