#include "behaviours/ChangeSpriterLayer.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void ChangeSpriterLayer::SetOrder(int order) {
    SceneObject* player = _Player.get();
    SpriteRenderer* sprite = player ? player->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
        Log::Warning("ChangeSpriterLayer on '" + gameObject().path() + "': _Player has no sprite renderer");
        return;
    }
    // The figure is several sprites layered around its body (head and near legs one above, tail and
    // far legs below): all of them move by the body's step, or the figure would come apart, its legs
    // in front of the trampoline and its body behind.
    const int delta = order - sprite->sortingOrder;
    std::vector<SpriteRenderer*> parts;
    player->GetComponentsInChildren<SpriteRenderer>(parts, true);
    for (SpriteRenderer* part : parts) part->sortingOrder += delta;
}

void ChangeSpriterLayer::TrampolineBefore() {
    SetOrder(kFront);
}

void ChangeSpriterLayer::TrampolineAfter() {
    SetOrder(kBehind);
}

DINO_REGISTER(ChangeSpriterLayer, Script) {
    t.Field("_Player", &ChangeSpriterLayer::_Player);
    t.Method("TrampolineBefore", &ChangeSpriterLayer::TrampolineBefore);
    t.Method("TrampolineAfter", &ChangeSpriterLayer::TrampolineAfter);
}

}  // namespace dino
