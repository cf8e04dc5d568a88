#include "interactions/pattern/HintInteraction.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/Collider2DEvent.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
constexpr float kHintFadeSeconds = 0.2f;
constexpr float kPassiveDelaySeconds = 1;
}  // namespace

void HintInteraction::InitHint(SceneObject& startArea, SceneObject& button, HintOptions options) {
    m_HintButton = &button;
    m_HintOptions = options;
    m_ButtonCo = button.GetComponent<Collider2D>();
    if (m_ButtonCo) m_ButtonCo->setEnabled(false);
    m_ButtonScale = options.pulse ? button.GetComponent<TweenScale>() : nullptr;
    if (m_ButtonScale) m_ButtonScale->setEnabled(false);

    Collider2DEvent& area = Collider2DEvent::Get(startArea);
    area.Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (other.gameObject().CompareTag("Player_Foot")) ShowHint();
    });
    area.Event_TriggerExit2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (other.gameObject().CompareTag("Player_Foot")) HideHint();
    });
    Collider2DEvent::Get(button).Event_TriggerStay2D.Add(
        *this, [this](SceneObject&, Collider2D& other) { OnButtonStay(other); });
    UIEventListener::Get(button).onClick.Add(*this, [this] { OnTap(); });
}

void HintInteraction::ShowHint() { SetHint(true); }
void HintInteraction::HideHint() { SetHint(false); }

void HintInteraction::SetHint(bool show) {
    if (!m_HintButton) return;
    TweenAlpha::Begin(*m_HintButton, kHintFadeSeconds, show ? 1.f : 0.f);
    if (m_ButtonCo) m_ButtonCo->setEnabled(show);
    if (m_ButtonScale) m_ButtonScale->setEnabled(show);
}

void HintInteraction::OnTap() {
    if (!Ready()) return;
    const State s = m_PlayerControl->_State;
    if (m_PlayerControl->_ControlMode != ControlMode::PlayerControl) return;
    if (s != State::Stop && s != State::Walk) return;
    OnClickButtonEvent();
    App::MgrAudio()->Play("touch_blinking", false, 1, 1);
}

void HintInteraction::OnButtonStay(const Collider2D& other) {
    if (!Ready() || !m_OpenPassiveTrigger || !other.gameObject().CompareTag("Player")) return;
    if (m_PlayerControl->_State != State::DragEnd) return;
    if (m_HintOptions.passiveNeedsEnabled && m_PlayerControl->_Disable) return;
    m_OpenPassiveTrigger = false;
    HandToSystem();
    StartSequence(IE_PlayerLoading());
}

Co HintInteraction::IE_PlayerLoading() {
    co_await WaitSeconds(kPassiveDelaySeconds);
    OnClickButtonEvent();
}

void HintInteraction::WalkTo(Transform& point) {
    if (DistanceToPlayer(point) < m_MinDis) {
        OnArrive();
        return;
    }
    const bool toLeft = m_Player->transform().position().x > point.position().x;
    m_PlayerControl->_Left = toLeft;
    m_PlayerControl->_Right = !toLeft;
    m_WalkTarget = &point;
    m_Open = true;
}

void HintInteraction::FixedUpdate() {
    if (!m_Open || !Ready()) return;
    m_PlayerControl->_State = State::Walk;
    if (!m_WalkTarget || DistanceToPlayer(*m_WalkTarget) < m_MinDis) {
        m_Open = false;
        OnArrive();
    }
}

void HintInteraction::OnLoadMissing() {
    m_OpenPassiveTrigger = true;
    InteractionEvent::OnLoadMissing();
}

}  // namespace dino
