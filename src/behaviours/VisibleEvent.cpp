/*
 * Passes the visibility callbacks of one object on to code handlers, unless the application is
 * quitting. Get finds or adds the relay; each callback asks Quitting first, which may also disable
 * the relay.
 */
#include "behaviours/VisibleEvent.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"

namespace dino {

VisibleEvent& VisibleEvent::Get(SceneObject& go) {
    if (auto* relay = go.GetComponent<VisibleEvent>()) return *relay;
    // Only a warning: the relay is still added and returned.
    if (!go.GetComponent<Renderer>())
        Log::Warning("VisibleEvent on '" + go.path() + "': the object has no renderer, so it is never seen");
    return *go.AddComponent<VisibleEvent>();
}

bool VisibleEvent::Quitting() {
    // Either source is enough; Engine::current may be null, so it is tested before use.
    const bool quitting = Device::quitRequested() || (Engine::current && Engine::current->quitRequested());
    if (quitting) setEnabled(false);
    return quitting;
}

void VisibleEvent::OnBecameVisible() {
    if (!Quitting()) Event_BecameVisible.Invoke();
}

void VisibleEvent::OnBecameInvisible() {
    if (!Quitting()) Event_BecameInvisible.Invoke();
}

// The relay's events are lists of code handlers: nothing to author.
DINO_REGISTER(VisibleEvent, Script) {}

}  // namespace dino
