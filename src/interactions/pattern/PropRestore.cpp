/*
 * Records each change to a prop as an undo step holding a Ref and the earlier state, then replays
 * the steps in reverse.
 */
#include "interactions/pattern/PropRestore.h"

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Renderer.h"

namespace dino {

void PropRestore::Hide(Renderer& renderer) {
    Ref<Renderer> r(&renderer);
    // Read before the change, so a renderer that was already off stays off after the undo.
    const bool was = renderer.enabled();
    renderer.setEnabled(false);
    Add([r, was] {
        if (r) r->setEnabled(was);
    });
}

void PropRestore::Hide(SceneObject& object) {
    SetActive(object, false);
}

void PropRestore::SetActive(SceneObject& object, bool active) {
    Ref<SceneObject> o(&object);
    const bool was = object.activeSelf();
    object.SetActive(active);
    Add([o, was] {
        if (o) o->SetActive(was);
    });
}

void PropRestore::Add(std::function<void()> undo) {
    if (undo) undo_.push_back(std::move(undo));
}

void PropRestore::RestoreAll() {
    // Detached first: an undo step may hide something again through this list.
    auto steps = std::move(undo_);
    undo_.clear();
    // Hiding one prop twice records true, then false; running backwards ends on true, its first
    // state.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)();
}

}  // namespace dino
