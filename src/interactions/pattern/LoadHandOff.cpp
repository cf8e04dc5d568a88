#include "interactions/pattern/LoadHandOff.h"

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/object/SceneObject.h"

namespace dino {

void LoadHandOff::Arrive(SceneObject* object) {
    arrived_ = true;
    if (object && abandoned_) {
        Destroy(*object);
        return;
    }
    object_ = object;
}

Ref<SceneObject> LoadHandOff::Take() {
    taken_ = static_cast<bool>(object_);
    return object_;
}

void LoadHandOff::Abandon() {
    abandoned_ = true;
    if (object_ && !taken_) Destroy(*object_);
    object_ = nullptr;
}

// Through MgrPrefab, as every load object goes: its assets are reclaimed too.
void LoadHandOff::Destroy(SceneObject& object) {
    if (MgrPrefab* prefabs = App::MgrPrefab()) prefabs->Unload(&object, 0);
}

}  // namespace dino
