#include "interactions/group3/Player_Crocodile.h"

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load object and its state (assets/anim/player_crocodile.json), and the scene crocodile's idle
// (assets/anim/crocodile.json); the validator checks both against their controllers.
constexpr const char* kCrocodileLoad = "player_crocodile_load";
constexpr const char* kPlayState = "Player_Crocodile";
constexpr const char* kIdleState = "Crocodile_Idle";
}  // namespace

void Player_Crocodile::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the crocodile then lies still
    m_PlayerCrocodileAni = gameObject().GetComponent<Animator>();
    if (Animator* a = m_PlayerCrocodileAni.get())
        a->setEnabled(false);  // until the crocodile is seen
    else
        Log::Warning("Player_Crocodile on '" + gameObject().path() +
                     "' has no Animator; the crocodile will not idle");

    // The timer calls through a handle: it outlives this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_Crocodile> self(this);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->RandomIdle();
            },
            kIdleMin, kIdleMax);
    }
    VisibleEvent& seen = VisibleEvent::Get(*_Crocodile);
    seen.Event_BecameInvisible.Add(*this, [this] {
        if (Animator* a = m_PlayerCrocodileAni.get()) a->setEnabled(false);
    });
    seen.Event_BecameVisible.Add(*this, [this] {
        if (Animator* a = m_PlayerCrocodileAni.get()) a->setEnabled(true);
    });

    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
}

// Where the follow puts the view for a dinosaur on the start point (its offsets included), `east`
// further along: the glide back ends there, so following again does not jump.
Vector3 Player_Crocodile::FollowView(float east) const {
    const Vector3 start = _StartPos->transform().position();
    return {start.x + east + m_CameraFollow->_XOffset, start.y + m_CameraFollow->_YOffset, 0};
}

void Player_Crocodile::RandomIdle() {
    if (m_State != CrocodileState::Idle) return;
    if (Animator* a = m_PlayerCrocodileAni.get()) a->Play(kIdleState);
}

void Player_Crocodile::OnClickButtonEvent() {
    StartSequence(IE_PlayCrocodile());
}

Co Player_Crocodile::IE_PlayCrocodile() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceRight);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_State = CrocodileState::Surprised;

    m_LoadPlayer = co_await CreateLoad(&gameObject(), kCrocodileLoad);
    if (!m_LoadPlayer) co_return;  // gave up: the dinosaur shown where it stands, the crocodile idles again
    m_LoadPlayerAni = StartLoad(*m_LoadPlayer, kPlayState);
    SetActiveUntilDone(*_Crocodile, false);
    HidePlayer();

    SetCameraFollow(false);
    GlideCamera(FollowView(kCameraOut), 0.5f);
    m_PlayerControl->_PlayerAudio(PlayerAudio::Walk);  // the double trots: the dinosaur's own steps
    co_await IE_Delaty();
}

Co Player_Crocodile::IE_Delaty() {
    co_await WaitSeconds(kSurpriseDelay);
    m_PlayerControl->_PlayerAudio(PlayerAudio::Suprise);

    co_await WaitSeconds(kBackDelay);
    ShowPlayerAt(_StartPos->transform(), kFaceRight);
    _Crocodile->SetActive(true);
    ReleaseLoad(m_LoadPlayer);
    GlideCamera(FollowView(0), 0.3f);

    co_await WaitSeconds(kControlDelay);
    FinishPlay();  // camera following, control back; OnPlayEnded lets the crocodile idle again
}

// On every ending, the give-ups included: a load object that never came must not keep the crocodile
// from idling for the rest of the level.
void Player_Crocodile::OnPlayEnded() {
    m_State = CrocodileState::Idle;
    m_LoadPlayerAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Crocodile, HintInteraction) {
    using Self = Player_Crocodile;
    t.Field("_Crocodile", &Self::_Crocodile);
    t.Field("_Button", &Self::_Button);
    t.Field("_StartPos", &Self::_StartPos);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("m_State", &Self::m_State);
    t.Field("m_PlayerCrocodileAni", &Self::m_PlayerCrocodileAni);
    t.Field("m_LoadPlayer", &Self::m_LoadPlayer);
    t.Field("m_LoadPlayerAni", &Self::m_LoadPlayerAni);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
