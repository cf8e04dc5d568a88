#include "app/GameSoakProbe.h"

#include "interactions/pattern/HintInteraction.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Player_Controller.h"
#include "screens/QuitApp.h"

namespace dino {

SceneObject* GameSoakProbe::Dinosaur() {
    Player_Controller* p = Player_Controller::Find();
    return p && p->isActiveAndEnabled() ? &p->gameObject() : nullptr;
}

// An interaction may hide the dinosaur's object while its double plays: inactive ones count too.
bool GameSoakProbe::UnderSystemControl() {
    for (Player_Controller* p : FindObjectsOfType<Player_Controller>(true))
        if (p->_ControlMode == ControlMode::SystemControl) return true;
    return false;
}

void GameSoakProbe::Hints(std::vector<SceneObject*>& out) {
    out.clear();
    for (HintInteraction* play : FindObjectsOfType<HintInteraction>()) {
        for (size_t i = 0; i < play->hintCount(); ++i) {
            HintButton& hint = play->Hint(i);
            Collider2D* c = hint.collider();
            if (hint.shown() && c && c->enabled() && hint.button() && hint.button()->activeInHierarchy())
                out.push_back(hint.button());
        }
    }
}

// The loader takes the handler away when it accepts a scene change, so none is there in the transit
// scene or while a load runs.
bool GameSoakProbe::BackKeyAllowed() {
    bool handler = false;
    for (QuitApp* q : FindObjectsOfType<QuitApp>()) {
        if (!q->isActiveAndEnabled()) continue;
        if (q->_BackType == BackType::Quit) return false;
        handler = true;
    }
    return handler;
}

}  // namespace dino
