/*
 * Turns a panel's centre-and-size clipping fields into local and world rectangles, and answers
 * questions about inherited alpha and the nearest panel through UIHierarchy.
 */
#include "platform/ui/UIPanel.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Matrix3x4.h"
#include "platform/ui/UIHierarchy.h"

namespace dino {

void UIPanel::SetRect(float x, float y, float width, float height) {
    clipCenter = {x, y};
    // A negative size becomes 0, so the rectangle cannot turn inside out: SetRect(0, 0, -5, 10)
    // stores {0, 10}.
    clipSize = {width < 0 ? 0 : width, height < 0 ? 0 : height};
}

Rect UIPanel::clipRect() const {
    // The default size {300, 200} around {0, 0} gives the corner {-150, -100}.
    return {clipCenter.x - clipSize.x / 2, clipCenter.y - clipSize.y / 2, clipSize.x, clipSize.y};
}

Rect UIPanel::worldClipRect() const {
    const Transform& t = transform();
    return Matrix3x4::Pose(t.position(), t.rotation(), t.lossyScale()).MapRect(clipRect());
}

float UIPanel::finalAlpha() const {
    return UIHierarchy::Of(gameObject()).alpha;
}

UIPanel* UIPanel::Find(const SceneObject& obj) {
    return const_cast<UIPanel*>(UIHierarchy::Of(obj).panel);
}

DINO_REGISTER(UIPanel, Component) {
    t.Field("depth", &UIPanel::depth);
    t.Field("alpha", &UIPanel::alpha);
    t.Field("clipping", &UIPanel::clipping);
    t.Field("clipCenter", &UIPanel::clipCenter);
    t.Field("clipSize", &UIPanel::clipSize);
    t.Field("sortingOrder", &UIPanel::sortingOrder);
}

}  // namespace dino
