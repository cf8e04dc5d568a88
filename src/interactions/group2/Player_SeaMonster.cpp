#include "interactions/group2/Player_SeaMonster.h"

#include <cmath>

#include "interactions/group2/Monster.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load templates and their states (assets/anim/player_seamonster.json, seamonster.json).
constexpr const char* kPlayerLoad = "player_seamonster_load";
constexpr const char* kMonsterLoad = "seamonster_load";
constexpr const char* kPlayerState = "Player_SeaMonster";
constexpr const char* kMonsterState = "SeaMonster_Up";
// A swim counts as progress when it comes this much nearer than its best so far (world units).
constexpr float kSwimProgress = 0.02f;
}  // namespace

void Player_SeaMonster::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the monster then stays unplayed
    AddHint(
        *_Button,
        {.startArea = _Trigger.get(),
         .armOnStay = true,
         .condition =
             [this] { return m_isTrigger && m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
         .dropNeedsEnabled = true},
        [this] { OnClickButtonEvent(); });
}

void Player_SeaMonster::ButtonHideAndShow(bool Show, float m_alpha) {
    if (hintCount() == 0) return;  // set-up failed: no hint to show
    if (Show)
        Hint().Show(m_alpha);
    else
        Hint().Hide();
}

void Player_SeaMonster::OnClickButtonEvent() {
    StartSequence(IE_SeaMonster());
}

Co Player_SeaMonster::IE_SeaMonster() {
    ButtonHideAndShow(false, 0);
    const bool arrived = co_await WalkTo(*_PlayerStartTr, kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    SetCameraFollow(false);
    GlideCamera(*_CameraTr, kCameraSeconds);

    // Waited for before the monster is called: it must be there when the meeting plays its state.
    m_LoadPlayer = co_await CreateLoad(_PlayerParent.get(), kPlayerLoad);
    if (!m_LoadPlayer) co_return;  // gave up: the dinosaur is back where it stands
    m_LoadPlayerAni = m_LoadPlayer->GetComponent<Animator>();
    m_LoadPlayer->SetActive(false);  // the double waits unseen beside the dinosaur until the meeting

    const bool met = co_await SeaMonsterEvent();
    if (!met) co_return;

    m_LoadSeaMonster = co_await CreateLoad(_SeaMonsterParent.get(), kMonsterLoad);
    if (!m_LoadSeaMonster) co_return;  // gave up: the monster patrols again, the dinosaur is back
    m_LoadSeaMonsterAni = StartLoad(*m_LoadSeaMonster, kMonsterState);
    HideUntilDone(*_Monster->_Monster);
    m_LoadPlayer->SetActive(true);
    m_LoadPlayerAni = StartLoad(*m_LoadPlayer, kPlayerState);
    HidePlayer();
    co_await IE_UnloadAni();
}

Task<bool> Player_SeaMonster::SeaMonsterEvent() {
    Monster& monster = *_Monster;
    // Whatever happens from here, the monster patrols again at its own speed.
    UntilDone([ref = Ref<Monster>(&monster)] {
        if (!ref) return;
        ref->_Move = true;
        ref->_Speed = Monster::kPatrolSpeed;
    });
    Transform& figure = monster._Monster->transform();
    const Transform& spot = *_SeaMonsterStartTr;
    if (Vector3::Distance(figure.position(), spot.position()) >= m_MinDis) {
        const bool heading = figure.position().x > spot.position().x;
        monster._Left = heading;
        monster._Right = !heading;
        monster._Speed = kSwimSpeed;
        figure.setLocalScale({heading ? -1.0f : 1.0f, 1, 1});
        m_SeaMove = true;
        const float side = spot.position().x - figure.position().x;
        float best = Vector3::Distance(figure.position(), spot.position());
        float stuck = 0;
        for (;;) {
            co_await NextPhysicsStep();
            if (!_SeaMonsterStartTr || !monster._Monster) break;
            const Vector3 at = figure.position(), goal = spot.position();
            const float d = Vector3::Distance(at, goal);
            if (d < m_MinDis) break;
            // A spot off the patrol line is swum by (or never neared): the meeting can never happen.
            const float now = goal.x - at.x;
            const bool passed = (side >= 0 && now < -m_MinDis) || (side < 0 && now > m_MinDis);
            if (d < best - kSwimProgress) {
                best = d;
                stuck = 0;
            } else {
                stuck += Time::fixedDeltaTime();
            }
            if (passed || stuck >= kStuckSeconds || !monster._Move) {
                m_SeaMove = false;
                GiveUp("the sea monster's swim to \"" + spot.gameObject().path() +
                       "\" got nowhere (the meeting spot is off its patrol line)");
                co_return false;
            }
        }
        m_SeaMove = false;
        if (!_SeaMonsterStartTr || !monster._Monster) {
            GiveUp("the sea monster or its meeting spot is gone");
            co_return false;
        }
    }
    // The meeting: the patrol stops, ready to head right again afterwards.
    figure.setLocalScale({1, 1, 1});
    monster._Right = true;
    monster._Left = false;
    monster._Move = false;
    m_SeaMove = false;
    co_return true;
}

Co Player_SeaMonster::IE_UnloadAni() {
    co_await WaitSeconds(0.3f);
    m_PlayerControl->_PlayerAudio(PlayerAudio::Suprise);

    co_await WaitSeconds(1.4f);
    if (_Monster) {
        if (_Monster->_Monster) _Monster->_Monster->SetActive(true);
        _Monster->_Move = true;
        _Monster->_Speed = Monster::kPatrolSpeed;
    }
    ReleaseLoad(m_LoadSeaMonster);

    co_await WaitSeconds(1.2f);
    m_Player->SetActive(true);  // still on its spot, facing as it stood
    ReleaseLoad(m_LoadPlayer);
    GlideCamera(*_PlayerStartTr, kCameraSeconds);

    co_await WaitSeconds(0.5f);
    FinishPlay();  // the camera follows, control back
}

void Player_SeaMonster::OnPlayEnded() {
    m_SeaMove = false;
    m_LoadPlayerAni = nullptr;
    m_LoadSeaMonsterAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_SeaMonster, HintInteraction) {
    using Self = Player_SeaMonster;
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_SeaMonsterParent", &Self::_SeaMonsterParent);
    t.Field("_PlayerParent", &Self::_PlayerParent);
    t.Field("_Monster", &Self::_Monster);
    t.Field("_SeaMonsterStartTr", &Self::_SeaMonsterStartTr);
    t.Field("_PlayerStartTr", &Self::_PlayerStartTr);
    t.Field("_CameraTr", &Self::_CameraTr);
    t.Field("m_LoadPlayer", &Self::m_LoadPlayer);
    t.Field("m_LoadPlayerAni", &Self::m_LoadPlayerAni);
    t.Field("m_LoadSeaMonster", &Self::m_LoadSeaMonster);
    t.Field("m_LoadSeaMonsterAni", &Self::m_LoadSeaMonsterAni);
    t.Field("m_SeaMove", &Self::m_SeaMove);
    t.Field("m_isTrigger", &Self::m_isTrigger);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
