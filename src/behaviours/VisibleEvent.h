#pragma once
#include "platform/object/Multicast.h"
#include "platform/object/Script.h"

namespace dino {

class SceneObject;

// Visibility relay: raises its events when the renderer on its object starts or stops being seen by
// any camera, so scripts elsewhere can pause work off screen. One per object, added on demand by
// Get; handlers are added once and never removed (pass the subscribing script as owner and they go
// with it).
class VisibleEvent : public Script {
    DINO_COMPONENT(VisibleEvent)
  public:
    Multicast<> Event_BecameVisible;
    Multicast<> Event_BecameInvisible;

    // The relay on `go`, added when there is none. `go` must carry a renderer.
    static VisibleEvent& Get(SceneObject& go);

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  private:
    // Once the application is quitting the relay switches itself off: tearing the scene down must
    // not wake handlers that reach into half-destroyed objects.
    bool Quitting();
};

}  // namespace dino
