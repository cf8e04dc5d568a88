/*
 * A click creates a gate, Update waits for it to start and marks its buttons once, and the gate's
 * callback raises the counter and refreshes the label.
 */
#include "screens/lock/GateDemo.h"

#include <string>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "screens/lock/NumLockView.h"

namespace dino {

void GateDemo::Start() {
    UIEventListener::Get(gameObject()).onClick.Add(*this, [this] { Open(); });
    ShowCount();
}

void GateDemo::Update() {
    // Before the gate has started, m_TrueAnsID is still its default 0, so marking earlier could
    // name the wrong button.
    if (!m_Gate || m_Marked || !m_Gate->started()) return;
    m_Marked = true;
    const int right = m_Gate->m_TrueAnsID;
    m_Gate->_Anses[static_cast<size_t>(right)]->setName("RightAnswer");
    // The modulo wraps past the last button: with right = 2 this is (2 + 1) % 3 = 0.
    m_Gate->_Anses[static_cast<size_t>((right + 1) % 3)]->setName("WrongAnswer");
}

void GateDemo::Open() {
    MgrPrefab* prefabs = App::MgrPrefab();
    SceneObject* go = prefabs ? prefabs->CreateNumLockView([self = Ref<GateDemo>(this)] {
        if (self) self->Passed();
    })
                              : nullptr;
    m_Gate = go ? go->GetComponent<NumLockView>() : nullptr;
    m_Marked = false;
}

void GateDemo::Passed() {
    ++_Passed;
    ShowCount();
}

void GateDemo::ShowCount() {
    if (_PassedLabel) _PassedLabel->text = "Passed: " + std::to_string(_Passed);
}

DINO_REGISTER(GateDemo, Script) {
    t.Field("_PassedLabel", &GateDemo::_PassedLabel);
    t.Field("_Passed", &GateDemo::_Passed);
}

}  // namespace dino
