/*
 * Puts a number gate in front of an action. A press opens the gate, whose callback runs Passed,
 * and that either ends the rest and loads the title or adds the parents' panel under the UI root.
 * m_Gate and m_Panel hold what was opened, and a press is ignored while either is set.
 */
#include "screens/ParentsGear.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/PlayTimer.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "screens/ParentsView.h"

namespace dino {

void ParentsGear::Start() {
    UIEventListener::Get(gameObject()).onPress.Add(*this, [this](bool pressed) { OnPress(pressed); });
}

void ParentsGear::OnPress(bool pressed) {
    if (!pressed || m_Gate || m_Panel) return;
    MgrPrefab* prefabs = App::MgrPrefab();
    if (!prefabs) return;
    // The gate calls back later, so it holds a Ref and does nothing if the gear has gone by then.
    m_Gate = prefabs->CreateNumLockView([self = Ref<ParentsGear>(this)] {
        if (self) self->Passed();
    });
}

void ParentsGear::Passed() {
    if (_Action == Action::EndRest) {
        if (PlayTimer* timer = PlayTimer::Current()) timer->Rested();
        if (MgrLevel* level = App::MgrLevel()) level->Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
        return;
    }
    UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    MgrResource* resources = App::MgrResource();
    auto view = resources ? resources->Load<Template>(ParentsView::kTemplate, ResourceRoot::Root) : nullptr;
    if (!root || !view) {
        App::LogError(std::string("ParentsGear on \"") + gameObject().path() +
                      "\": no UI root or no template " + ParentsView::kTemplate);
        return;
    }
    // The panel becomes a child of the root, not of the gear, and is kept in m_Panel to block
    // further presses.
    m_Panel = UIRoot::AddChild(root->gameObject(), *view);
}

DINO_REGISTER(ParentsGear, Script) {
    t.Field("_Action", &ParentsGear::_Action);
    t.Field("m_Gate", &ParentsGear::m_Gate);
    t.Field("m_Panel", &ParentsGear::m_Panel);
}

}  // namespace dino
