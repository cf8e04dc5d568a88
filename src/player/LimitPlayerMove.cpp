/*
 * Keeps a flag on the dinosaur's controller in step with its presence in the area. Both relay
 * handlers end in Limit, which gets true for a stay and false for an exit.
 */
#include "player/LimitPlayerMove.h"

#include "behaviours/Collider2DEvent.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

void LimitPlayerMove::Start() {
    player = FindObjectOfType<Player_Controller>();
    Collider2DEvent& relay = Collider2DEvent::Get(gameObject());
    relay.Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) { Limit(other, true); });
    relay.Event_TriggerExit2D.Add(*this, [this](SceneObject&, Collider2D& other) { Limit(other, false); });
}

void LimitPlayerMove::Limit(Collider2D& other, bool limited) {
    // If another collider tagged Player is still inside after an exit, its next stay sets the flag
    // again.
    if (Player_Controller* pc = player.get(); pc && other.CompareTag("Player")) pc->_LimitMove = limited;
}

DINO_REGISTER(LimitPlayerMove, Script) {
    t.Field("player", &LimitPlayerMove::player);
}

}  // namespace dino
