/*
 * Freezes the dinosaur for a moment after the mice have run, with _Index as the signal between the
 * two scripts: PanicMiceEvent raises it, OnTriggerStay2D acts on exactly 1 and moves it to 2, and
 * OnTriggerExit2D clears it. The stay handler takes control and switches dragging off;
 * IE_RestPlayerState grumbles, then gives both back.
 */
#include "interactions/group3/PlayerSurprised.h"

#include <string>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
constexpr const char* kFeetTag = "Player_Foot";
constexpr int kStartleDue = 1;  // what the mice leave in _Index for a startle
constexpr int kStartled = 2;
}  // namespace

void PlayerSurprised::Init() {
    if (!InitInteraction()) return;
    m_UIDragObject = m_Player->GetComponent<PlayerDragObject>();
}

void PlayerSurprised::OnTriggerStay2D(Collider2D& other) {
    if (!Ready() || !other.CompareTag(kFeetTag)) return;
    // Each early return leaves _Index alone, so a startle that is due stays due for a later call.
    if (m_UIDragObject && m_UIDragObject->_IsMove) return;  // carried: maybe once it is let go
    if (_Index != kStartleDue) return;
    // Another interaction's walk (or its play) passing the nook keeps the dinosaur.
    if (m_PlayerControl->_ControlMode != ControlMode::PlayerControl) return;
    HandToSystem();
    m_PlayerControl->_State = State::Surprised;
    SetDragHandle(false);
    m_PlayerControl->_Left = m_PlayerControl->_Right = false;
    // An earlier rest still waiting would otherwise end this startle too soon.
    StopAllSequences();
    StartSequence(IE_RestPlayerState());
    _Index = kStartled;
}

void PlayerSurprised::OnTriggerExit2D(Collider2D& other) {
    // Only the signal is cleared: a rest already running goes on and still gives control back.
    if (other.CompareTag(kFeetTag)) _Index = 0;
}

Co PlayerSurprised::IE_RestPlayerState() {
    co_await WaitSeconds(kGrumbleDelay);
    PlayerAngry();
    co_await WaitSeconds(kRestDelay);
    if (!Ready()) co_return;
    GiveControlBack();  // PlayerControl, Stop, "Idle"
    SetDragHandle(true);
}

void PlayerSurprised::PlayerAngry() {
    MgrAudio* audio = App::MgrAudio();
    if (!audio) return;
    const int pick = Random::Range(0, 3);  // 0, 1 or 2
    // The clip names count from 1, so a pick of 2 plays "m_en_3".
    audio->Play("m_en_" + std::to_string(pick + 1), 1);
}

void PlayerSurprised::SetDragHandle(bool enabled) {
    if (m_UIDragObject) m_UIDragObject->_Move = enabled;
}

DINO_REGISTER(PlayerSurprised, InteractionEvent) {
    t.Field("_Index", &PlayerSurprised::_Index);
    t.Field("m_UIDragObject", &PlayerSurprised::m_UIDragObject);
    t.Method("PlayerAngry", &PlayerSurprised::PlayerAngry);
}

}  // namespace dino
