#include "player/ObstaclesRight.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

// _Right stays set on a dinosaur at rest (it is the walk's default side), so only a walk counts.
void ObstaclesRight::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    Player_Controller* pc = other.gameObject().GetComponent<Player_Controller>();
    if (!pc || !pc->_Right || pc->_State != State::Walk) return;
    pc->_State = State::Stop;
    pc->Play("Idle");
    pc->_Right = false;
}

DINO_REGISTER(ObstaclesRight, Script) {}

}  // namespace dino
