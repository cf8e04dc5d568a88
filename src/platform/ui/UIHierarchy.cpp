/*
 * Walks from an object up to the root, multiplying alphas and collecting the nearest panel and the
 * clipping panels on the way.
 */
#include "platform/ui/UIHierarchy.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dino {

UIHierarchy UIHierarchy::Of(const SceneObject& start) {
    const TypeInfo& panelType = UIPanel::StaticType();
    const TypeInfo& widgetType = UIWidget::StaticType();
    UIHierarchy h;
    for (const SceneObject* o = &start; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const TypeInfo* t = c->type();
            if (!t) continue;
            if (t->IsA(panelType)) {
                const auto* p = static_cast<const UIPanel*>(c.get());
                // A disabled panel still counts for alpha and as the nearest panel; only clipping
                // asks for an enabled one.
                h.alpha *= p->alpha;
                if (!h.panel) h.panel = p;
                // Entries of clips from clipCount on stay uninitialised.
                if (p->clips() && p->enabled() && h.clipCount < kMaxClips) h.clips[h.clipCount++] = p;
            } else if (o != &start && t->IsA(widgetType)) {
                h.alpha *= static_cast<const UIWidget*>(c.get())->alpha;
            }
        }
    }
    return h;
}

}  // namespace dino
