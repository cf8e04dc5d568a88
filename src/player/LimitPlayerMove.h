#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;
class Player_Controller;

// An area the dinosaur cannot walk left out of: while its body stays inside, walking left does
// nothing. It hears its own trigger through the contact relay.
class LimitPlayerMove : public Script {
    DINO_COMPONENT(LimitPlayerMove)
  public:
    Ref<Player_Controller> player;  // the scene's dinosaur, found at start

  protected:
    void Start() override;

  private:
    void Limit(Collider2D& other, bool limited);
};

}  // namespace dino
