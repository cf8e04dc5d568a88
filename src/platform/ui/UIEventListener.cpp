#include "platform/ui/UIEventListener.h"

#include "platform/object/SceneObject.h"

namespace dino {

UIEventListener& UIEventListener::Get(SceneObject& go) {
    if (auto* l = go.GetComponent<UIEventListener>()) return *l;
    return *go.AddComponent<UIEventListener>();
}

}  // namespace dino
