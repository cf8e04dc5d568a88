#include "platform/ui/UIEventListener.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

UIEventListener& UIEventListener::Get(SceneObject& go) {
    if (auto* l = go.GetComponent<UIEventListener>()) return *l;
    return *go.AddComponent<UIEventListener>();
}

// Their handler lists are code, not data: a copy starts with empty lists.
DINO_REGISTER(UIEventListener, Script) {}

}  // namespace dino
