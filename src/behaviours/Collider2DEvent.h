#pragma once
#include <functional>

#include "platform/object/Multicast.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;
class Collision2D;
class SceneObject;

// Contact relay: lets a script hear the contacts of another object (an interaction listening to its
// start area and its hint button). Every list is called with the relay's own object first, so one
// handler can serve several relays. Handlers run in the order they were added; one added during a
// call first runs on the next contact. Pass the subscribing script as owner (Add(*this, ...)) and its
// handlers are dropped once it is destroyed.
//   Collider2DEvent::Get(*_StartPos).Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D&) {});
class Collider2DEvent final : public Script {
    DINO_COMPONENT(Collider2DEvent)
  public:
    using Collider2DDelegate = std::function<void(SceneObject& go, Collision2D& other)>;
    using Trigger2DDelegate = std::function<void(SceneObject& go, Collider2D& other)>;
    using CollisionList = Multicast<SceneObject&, Collision2D&>;
    using TriggerList = Multicast<SceneObject&, Collider2D&>;

    // The relay on `go`, attached on first use.
    static Collider2DEvent& Get(SceneObject& go);

    CollisionList Event_ColliderEnter2D;
    CollisionList Event_ColliderStay2D;
    CollisionList Event_ColliderExit2D;
    TriggerList Event_TriggerEnter2D;
    TriggerList Event_TriggerStay2D;
    TriggerList Event_TriggerExit2D;

    void OnCollisionEnter2D(Collision2D& other) override { Raise(Event_ColliderEnter2D, other); }
    void OnCollisionStay2D(Collision2D& other) override { Raise(Event_ColliderStay2D, other); }
    void OnCollisionExit2D(Collision2D& other) override { Raise(Event_ColliderExit2D, other); }
    void OnTriggerEnter2D(Collider2D& other) override { Raise(Event_TriggerEnter2D, other); }
    void OnTriggerStay2D(Collider2D& other) override { Raise(Event_TriggerStay2D, other); }
    void OnTriggerExit2D(Collider2D& other) override { Raise(Event_TriggerExit2D, other); }

  private:
    template <class List, class Other>
    void Raise(List& list, Other& other) {
        if (!list.empty()) list.Invoke(gameObject(), other);
    }
};

}  // namespace dino
