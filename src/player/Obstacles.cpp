/*
 * Ends a leftward walk on contact by changing the controller of the object that touched the area.
 */
#include "player/Obstacles.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

void Obstacles::OnTriggerStay2D(Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    Player_Controller* pc = other.gameObject().GetComponent<Player_Controller>();
    if (!pc || !pc->_Left) return;
    pc->_State = State::Stop;
    pc->Play("Idle");
    // With the flag cleared, later stay steps return early until _Left is set again.
    pc->_Left = false;
}

DINO_REGISTER(Obstacles, Script) {}

}  // namespace dino
