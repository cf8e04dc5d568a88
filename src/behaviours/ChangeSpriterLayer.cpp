#include "behaviours/ChangeSpriterLayer.h"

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
    sprite->sortingOrder = order;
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
