/*
 * Drives scenery that has a lower and an upper state. Start subscribes to the two trigger areas;
 * LiftUp and LiftDown both go through Move, which records the new state and then starts the
 * foliage slide and the gear turns. Leaf pieces that reach an area later are shown or hidden by
 * that state.
 */
#include "water/SimulateRopeEvent.h"

#include "behaviours/Collider2DEvent.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenRotation.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
constexpr const char* kLeafTag = "False_Leaves";
}  // namespace

void SimulateRopeEvent::Start() {
    // An unset field is only logged: each later use checks its own reference, so the parts that
    // are set still work.
    for (const std::string& field : UnsetRequiredFields(*this))
        Log::Error(gameObject().path() + ": scene field " + field +
                   " is not set; the rope scenery stays still");
    if (_LeftTrigger)
        Collider2DEvent::Get(*_LeftTrigger)
            .Event_TriggerEnter2D.Add(*this,
                                      [this](SceneObject&, Collider2D& other) { OnLeafEnter(other, false); });
    if (_RightTrigger)
        Collider2DEvent::Get(*_RightTrigger)
            .Event_TriggerEnter2D.Add(*this,
                                      [this](SceneObject&, Collider2D& other) { OnLeafEnter(other, true); });
}

void SimulateRopeEvent::LiftUp() {
    Move(true);
}

void SimulateRopeEvent::LiftDown() {
    Move(false);
}

void SimulateRopeEvent::Move(bool up) {
    // Set before the tweens start, so a leaf piece that enters an area during the move is judged
    // by the state moved to.
    m_isUp = up;
    if (_Leaves) TweenPosition::Begin(*_Leaves, m_MoveTime, up ? _EnterPos : _StartPos);
    TurnGear(_LeftGear.get(), up);
    TurnGear(_RightGear.get(), up);
}

// The gear's own rotation tween runs between the two states' angles (made on first use): toward
// the upper one from wherever it stands, or back. A second call the same way changes nothing.
void SimulateRopeEvent::TurnGear(SceneObject* gear, bool up) {
    if (!gear) return;
    auto* turn = gear->GetComponent<TweenRotation>();
    if (!turn) {
        turn = gear->AddComponent<TweenRotation>();
        turn->setEnabled(false);
        turn->from = {0, 0, 0};
        // 720 degrees is two whole turns, so a gear looks the same in both states.
        turn->to = {0, 0, kGearTurnDegrees};
        turn->Sample(0);
    }
    turn->style = TweenStyle::Once;
    turn->duration = m_MoveTime;
    turn->Play(up);
}

// Only the sprite is switched, not the collider, so a hidden piece can still enter an area and be
// shown again. With m_isUp true, the left area (false) hides a piece and the right area (true)
// shows it.
void SimulateRopeEvent::OnLeafEnter(Collider2D& other, bool showWhenUp) {
    if (!other.CompareTag(kLeafTag)) return;
    if (auto* sprite = other.gameObject().GetComponent<SpriteRenderer>())
        sprite->setEnabled(m_isUp == showWhenUp);
}

DINO_REGISTER(SimulateRopeEvent, Script) {
    using Self = SimulateRopeEvent;
    t.Field("_StartPos", &Self::_StartPos);
    t.Field("_EnterPos", &Self::_EnterPos);
    t.Field("_Leaves", &Self::_Leaves);
    t.Field("_LeftTrigger", &Self::_LeftTrigger);
    t.Field("_RightTrigger", &Self::_RightTrigger);
    t.Field("_LeftGear", &Self::_LeftGear);
    t.Field("_RightGear", &Self::_RightGear);
    t.Field("m_isUp", &Self::m_isUp);
    t.Field("m_MoveTime", &Self::m_MoveTime);
    t.Method("LiftUp", &Self::LiftUp);
    t.Method("LiftDown", &Self::LiftDown);
}

}  // namespace dino
