#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;
class Player_Controller;

// Switches a floor off under a dropped dinosaur, so it falls through to the floor below, and damps
// the turning of one standing in the area.
class Adjust : public Script {
    DINO_COMPONENT(Adjust)
  public:
    Ref<Collider2D> _FloorCollider;
    Ref<Player_Controller> m_PlayerControl;  // found by the tag "Player" at start

    static constexpr float kStandingAngularDrag = 100;
    static constexpr float kNormalAngularDrag = 10;

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  protected:
    void Start() override;
};

}  // namespace dino
