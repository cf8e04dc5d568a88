#include "platform/ui/UIPanel.h"

#include "platform/object/SceneObject.h"
#include "platform/render/Matrix3x4.h"
#include "platform/ui/UIWidget.h"

namespace dino {

void UIPanel::SetRect(float x, float y, float width, float height) {
    clipCenter = {x, y};
    clipSize = {width < 0 ? 0 : width, height < 0 ? 0 : height};
}

Rect UIPanel::clipRect() const {
    return {clipCenter.x - clipSize.x / 2, clipCenter.y - clipSize.y / 2, clipSize.x, clipSize.y};
}

Rect UIPanel::worldClipRect() const {
    const Transform& t = transform();
    return Matrix3x4::Pose(t.position(), t.rotation(), t.lossyScale()).MapRect(clipRect());
}

float UIPanel::finalAlpha() const {
    return alpha * InheritedAlpha(gameObject().parent());
}

UIPanel* UIPanel::Find(const SceneObject& obj) {
    return obj.GetComponentInParent<UIPanel>();
}

float InheritedAlpha(const SceneObject* obj) {
    float a = 1;
    for (; obj; obj = obj->parent())
        for (const auto& c : obj->components()) {
            if (auto* w = dynamic_cast<const UIWidget*>(c.get()))
                a *= w->alpha;
            else if (auto* p = dynamic_cast<const UIPanel*>(c.get()))
                a *= p->alpha;
        }
    return a;
}

}  // namespace dino
