/*
 * Turns the plank in two ways: feet staying on it set the angle directly from the dinosaur's x,
 * while a tap, a drop or the far part starts a tween. Those three take control from the child
 * first, and IE_RestoreControl gives it back after the tween's length. Init wires the handlers,
 * but the collider ones do nothing until the tap sets m_OpenBridge. Close clears that flag, levels
 * the plank and shows the hint again.
 */
#include "interactions/group2/RotateBridge.h"

#include <algorithm>
#include <cmath>

#include "behaviours/Collider2DEvent.h"
#include "interactions/group2/Player_SeaMonster.h"
#include "interactions/pattern/KitWaits.h"
#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"

namespace dino {

void RotateBridge::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the bridge then stays level
    m_Transform = &transform();
    // The hint has no start area and no drop; its tap is the bridge's own (no sound).
    AddHint(*_Button, {.tap = HintButton::Tap::Never, .drop = HintButton::Drop::Never}, {});
    // With no start area to show it, the hint must be put up here.
    ButtonHideAndShow(true, 1);
    UIEventListener::Get(*_Button).onClick.Add(*this, [this] { OnClickButtonEvent(); });
    ResetWhenUnseen(*this, _Visible->gameObject(), [this] { Close(); });
    Collider2DEvent::Get(*_BridgeCollider)
        .Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
            if (other.CompareTag("Player_Foot")) OnWalkOn();
        });
    Collider2DEvent::Get(*_BridgeTrigger)
        .Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
            if (other.CompareTag("Player")) OnDrop();
        });
    Collider2DEvent::Get(*_WailBridgeTrigger)
        .Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
            if (other.CompareTag("Player")) OnFarPart();
        });
}

// Public, so it may be called before Init has added the hint; it then does nothing. m_alpha counts
// only when showing.
void RotateBridge::ButtonHideAndShow(bool Show, float m_alpha) {
    if (hintCount() == 0) return;
    if (Show)
        Hint().Show(m_alpha);
    else
        Hint().Hide();
}

void RotateBridge::OnClickButtonEvent() {
    // Only for the child's own dinosaur: in the middle of another play it would hand control back.
    if (!Ready() || m_PlayerControl->_ControlMode != ControlMode::PlayerControl) return;
    ButtonHideAndShow(false, 0);
    m_OpenBridge = true;
    HandToSystem();
    if (_PlayerAndSeaMonster) {
        _PlayerAndSeaMonster->ButtonHideAndShow(false, 0);
        _PlayerAndSeaMonster->m_isTrigger = false;
    }
    // A dinosaur at or west of the pivot gives 0: the bridge is then open but still level.
    m_Dis = Tilt();
    TurnTo(m_Dis);
    StartSequence(IE_RestoreControl());
}

Co RotateBridge::IE_RestoreControl() {
    co_await WaitSeconds(kTweenSeconds);
    // Checked again because the dinosaur may have become unavailable during the wait.
    if (Ready()) m_PlayerControl->_ControlMode = ControlMode::PlayerControl;
}

// Four units east gives 6 degrees, 20 units is cut to 14 and gives 21, and anywhere west gives 0.
float RotateBridge::Tilt() const {
    const float d = m_Player->transform().position().x - _PointTr->position().x;
    return std::clamp(d, 0.0f, kMaxDistance) * kDegreesPerUnit;
}

// The double fmod brings any angle into 0 up to 360, so a z of -6 becomes 354 and the tilt reads
// 6. Level reads 360, not 0, so both callers find a level bridge far from its goal and start a
// tween.
float RotateBridge::CurrentTilt() const {
    const float z = std::fmod(std::fmod(m_Transform->localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    return 360 - z;
}

void RotateBridge::TurnTo(float tilt) {
    Motion::RotateTo(gameObject(), {0, 0, -tilt}, kTweenSeconds, {.space = MotionSpace::Local});
}

void RotateBridge::Close() {
    if (!Ready()) return;
    // Stopped before the rotation is set, or a running tween would turn the plank away from level
    // again.
    Motion::Stop(gameObject());
    ButtonHideAndShow(true, 1);
    m_Transform->setLocalRotation(Quaternion::Identity());
    // Only the flag is given back; the sea monster's hint is not shown from here.
    if (_PlayerAndSeaMonster) _PlayerAndSeaMonster->m_isTrigger = true;
    m_OpenBridge = false;
}

void RotateBridge::OnWalkOn() {
    if (!Ready() || !m_OpenBridge || m_PlayerControl->_State == State::Drag) return;
    m_Dis = Tilt();
    m_Transform->setLocalEulerAngles({0, 0, -m_Dis});
    // 0.2 degrees is about 0.13 units east of the pivot.
    if (m_Dis < 0.2f) Close();
}

void RotateBridge::OnDrop() {
    if (!Ready() || !m_OpenBridge || m_PlayerControl->_State != State::DragEnd) return;
    m_Dis = Tilt();
    if (std::abs(m_Dis - CurrentTilt()) > 1e-3f) {
        HandToSystem();
        TurnTo(m_Dis);
        // A drop is taken in any control mode, so an earlier restore may still be waiting; left
        // running, it would give control back in the middle of this tween.
        StopAllSequences();
        StartSequence(IE_RestoreControl());
    }
    // Closing cuts short the tween just begun, but the restore sequence runs on and still returns
    // control.
    if (m_Dis < 0.2f) Close();
}

void RotateBridge::OnFarPart() {
    if (!Ready() || !m_OpenBridge || m_PlayerControl->_State == State::Drag ||
        m_PlayerControl->_ControlMode != ControlMode::PlayerControl)
        return;
    // Within one degree of 21 the plank is left alone: at 13.5 units the tilt is 20.25 and nothing
    // happens, at 12 units it is 18 and the plank tips.
    if (std::abs(CurrentTilt() - kMaxTilt) > 1) {
        HandToSystem();
        // Reached walking: the controller would walk it on under the system, where no finger can
        // stop it, off the end of the tipping plank into the sea. It stands while the plank tips.
        if (m_PlayerControl->_State == State::Walk) StopPlayer();
        TurnTo(kMaxTilt);
        StartSequence(IE_RestoreControl());
    }
}

DINO_REGISTER(RotateBridge, HintInteraction) {
    using Self = RotateBridge;
    t.Field("_Button", &Self::_Button);
    t.Field("_BridgeTrigger", &Self::_BridgeTrigger);
    t.Field("_BridgeCollider", &Self::_BridgeCollider);
    t.Field("_WailBridgeTrigger", &Self::_WailBridgeTrigger);
    t.Field("_Visible", &Self::_Visible);
    t.Field("_PointTr", &Self::_PointTr);
    t.Field("_PlayerAndSeaMonster", &Self::_PlayerAndSeaMonster);
    t.Field("m_Transform", &Self::m_Transform);
    t.Field("m_Dis", &Self::m_Dis);
    t.Field("m_OpenBridge", &Self::m_OpenBridge);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
