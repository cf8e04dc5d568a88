#include "interactions/group2/Player_Ankylosaurus.h"

#include <string>

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load templates and their states (assets/anim/ankylosaurus_load.json, playerplay_load.json);
// the validator reads them through these constants and checks each against its controller.
constexpr const char* kAnkylosaurusLoad = "ankylosaurus_load";
constexpr const char* kPlayerPlayLoad = "playerplay_load";
constexpr const char* kLyingDownState = "Ankylosaurus_LyingDown";
constexpr const char* kPlayState = "Player_Ankylosaurus";
// The scene ankylosaurus's idles (assets/anim/ankylosaurus.json), by the timer's pick 1 or 2.
constexpr const char* kIdle1 = "Ankylosaurus_Idle01";
constexpr const char* kIdle2 = "Ankylosaurus_Idle02";
}  // namespace

void Player_Ankylosaurus::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the ankylosaurus then stays idle
    m_SceneAnkylosaurusAni = _AnkylosaurusScene->GetComponent<Animator>();
    if (!m_SceneAnkylosaurusAni)
        Log::Warning("Player_Ankylosaurus on '" + gameObject().path() + "': '" + _AnkylosaurusScene->path() +
                     "' has no Animator; it will not idle");

    VisibleEvent& seen = VisibleEvent::Get(*_Visible);
    seen.Event_BecameInvisible.Add(*this, [this] { m_Visible = false; });
    seen.Event_BecameVisible.Add(*this, [this] { m_Visible = true; });
    // The timer calls through a handle: it outlives this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_Ankylosaurus> self(this);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->RandomIdle(Random::Range(1, 3));
            },
            kIdleMin, kIdleMax);
    }

    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
}

void Player_Ankylosaurus::RandomIdle(int pick) {
    if (m_State != 0 || !m_Visible || !Ready() || m_PlayerControl->_Disable) return;
    if (Animator* a = m_SceneAnkylosaurusAni.get()) a->Play(pick == 1 ? kIdle1 : kIdle2);
}

void Player_Ankylosaurus::OnClickButtonEvent() {
    StartSequence(IE_PlayAnkylosaurus());
}

Co Player_Ankylosaurus::IE_PlayAnkylosaurus() {
    Hint().Hide();
    HandToSystem();
    // Both doubles are asked for at once and kept out of sight until the play: from a bundle they
    // come on later frames, and neither plays before both are here.
    m_LoadAnkylosaurus = co_await CreateLoad(_AnkylosaurusParent.get(), kAnkylosaurusLoad);
    if (!m_LoadAnkylosaurus) co_return;  // gave up: control is back, the hint shows again
    m_LoadAnkylosaurus->SetActive(false);
    m_LoadAnkylosaurusAni = m_LoadAnkylosaurus->GetComponent<Animator>();
    m_LoadPlayerPlay = co_await CreateLoad(_PlayerPlayParent.get(), kPlayerPlayLoad);
    if (!m_LoadPlayerPlay) co_return;  // gave up: the first double went with it
    m_LoadPlayerPlay->SetActive(false);
    m_LoadPlayerPlayAni = m_LoadPlayerPlay->GetComponent<Animator>();

    const bool arrived = co_await IE_WalkToAnkylosaurus();
    if (!arrived) co_return;  // gave up: the dinosaur stands where the walk stopped

    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);
    m_LoadAnkylosaurus->SetActive(true);
    m_LoadPlayerPlay->SetActive(true);
    m_LoadAnkylosaurusAni = StartLoad(*m_LoadAnkylosaurus, kLyingDownState);
    m_LoadPlayerPlayAni = StartLoad(*m_LoadPlayerPlay, kPlayState);
    HidePlayer();
    HideUntilDone(*_AnkylosaurusScene);  // back on every path, the give-ups included
    co_await IE_UnloadAni();
}

// The two legs: to _EndTr whichever way it lies, then east to _StartTr, facing east, behind the
// ankylosaurus's armour, with the camera gliding to the play.
Task<bool> Player_Ankylosaurus::IE_WalkToAnkylosaurus() {
    const bool atEnd = co_await WalkTo(_EndTr->transform(), kKeepFacing);
    if (!atEnd) co_return false;

    const float startX = _StartTr->transform().position().x;
    if (startX < m_Player->transform().position().x - m_MinDis) {
        GiveUp("the play point \"" + _StartTr->path() + "\" lies west of \"" + _EndTr->path() +
               "\" and the walk there only goes east");
        co_return false;
    }
    m_Player->transform().setLocalScale({1, 1, 1});
    m_PlayerControl->ChangePlayerSprierLayer(kWalkLayer);
    UntilDone([this] {
        if (m_PlayerControl) m_PlayerControl->ChangePlayerSprierLayer(kStandLayer);
    });
    m_State = 1;
    SetCameraFollow(false);
    GlideCamera(_CameraTr->transform().position(), kCameraInSeconds, kCameraZ);
    m_Stop = true;
    const bool atStart = co_await WalkTo(_StartTr->transform(), kFaceRight);
    m_Stop = false;
    co_return atStart;
}

Co Player_Ankylosaurus::IE_UnloadAni() {
    co_await WaitSeconds(kPlaySeconds);
    m_State = 0;
    SetCameraFollow(false);
    GlideCamera(_EndTr->transform(), kReturnSeconds);

    co_await WaitSeconds(kReturnSeconds);
    ShowPlayerAt(_EndTr->transform(), kKeepFacing);  // still (1, 1, 1) from the second walk
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    m_PlayerControl->ChangePlayerSprierLayer(kStandLayer);
    ReleaseLoad(m_LoadAnkylosaurus);
    ReleaseLoad(m_LoadPlayerPlay);
    FinishPlay();  // the ankylosaurus back, the camera following, control back
}

void Player_Ankylosaurus::OnPlayEnded() {
    m_State = 0;
    m_Stop = false;
    m_LoadAnkylosaurusAni = nullptr;
    m_LoadPlayerPlayAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Ankylosaurus, HintInteraction) {
    using Self = Player_Ankylosaurus;
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_AnkylosaurusScene", &Self::_AnkylosaurusScene);
    t.Field("_AnkylosaurusParent", &Self::_AnkylosaurusParent);
    t.Field("_PlayerPlayParent", &Self::_PlayerPlayParent);
    t.Field("_Visible", &Self::_Visible);
    t.Field("_StartTr", &Self::_StartTr);
    t.Field("_EndTr", &Self::_EndTr);
    t.Field("_CameraTr", &Self::_CameraTr);
    t.Field("m_SceneAnkylosaurusAni", &Self::m_SceneAnkylosaurusAni);
    t.Field("m_LoadAnkylosaurus", &Self::m_LoadAnkylosaurus);
    t.Field("m_LoadAnkylosaurusAni", &Self::m_LoadAnkylosaurusAni);
    t.Field("m_LoadPlayerPlay", &Self::m_LoadPlayerPlay);
    t.Field("m_LoadPlayerPlayAni", &Self::m_LoadPlayerPlayAni);
    t.Field("m_State", &Self::m_State);
    t.Field("m_Stop", &Self::m_Stop);
    t.Field("m_Visible", &Self::m_Visible);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
