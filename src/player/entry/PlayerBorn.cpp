#include "player/entry/PlayerBorn.h"

#include <vector>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"
#include "interactions/Collider2DEvent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {

constexpr Vector3 kFaceRight{1, 1, 1};
constexpr Vector3 kFaceLeft{-1, 1, 1};

}  // namespace

void PlayerBorn::Start() {
    Init();
    Subscribe();
}

void PlayerBorn::Init() {
    m_JumpOutPos = _BornPos;
    if (!_Player)
        if (Player_Controller* found = Player_Controller::Find()) _Player = &found->gameObject();
    if (_Player) {
        m_PlayerControl = _Player->GetComponent<Player_Controller>();
        m_PlayerSp = _Player->GetComponent<SpriteRenderer>();
    }
    m_CameraFollow = CameraFollow::Main();
    if (_Button) {
        m_ButtonCo = _Button->GetComponent<Collider2D>();
        m_ButtonScale = _Button->GetComponent<TweenScale>();
    }
    if (_ScenePlayerMother) m_ScenePlayerMotherAni = _ScenePlayerMother->GetComponent<Animator>();
    if (_SceneMotherHead) m_MotherHeadRenderer = _SceneMotherHead->GetComponent<Renderer>();

    EnableButton(false);
    if (m_PlayerSp) m_PlayerSp->setEnabled(false);

    if (!_FirstRun) {
        m_MotherIdle = true;
        if (_Egg) _Egg->SetActive(false);
        return;
    }

    if (AudioSource* forest = App::MgrAudio()->Play("nature_forest_loop", true, 1, 1)) forest->volume = 0.3f;
    if (_Player && _BornPos) {
        Transform& player = _Player->transform();
        player.setPosition(_BornPos->position());
        player.setLocalRotation(_BornPos->localRotation());
        player.setLocalScale(kFaceLeft);
        // Only the body sprite is switched off above; the head, legs and tail are sprites of their
        // own that the controller shows whenever the dinosaur is parked in None. The hatching
        // double stands exactly here, so the whole figure is faded out until it takes over.
        TweenAlpha::Begin(*_Player, 0, 0);
    }
    if (_Button) _Button->SetActive(false);
    if (m_CameraFollow) m_CameraFollow->_IsFollow = false;
    if (m_PlayerControl) {
        m_PlayerControl->_ControlMode = ControlMode::SystemControl;
        m_PlayerControl->_State = State::None;
    }
    App::MgrPrefab()->Create(_BornParent.get(), "born_load", [this](SceneObject* go) { OnLoadBorn(go); });
}

void PlayerBorn::Subscribe() {
    // The start area: the feet arm and disarm the hint.
    Collider2DEvent& area = Collider2DEvent::Get(gameObject());
    area.Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (other.CompareTag("Player_Foot")) ShowButton(true);
    });
    area.Event_TriggerExit2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (other.CompareTag("Player_Foot")) ShowButton(false);
    });
    if (!_Button) return;
    // Passive start: the dinosaur dropped onto the visible hint.
    Collider2DEvent::Get(*_Button).Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (!other.CompareTag("Player") || !m_OpenPassiveTrigger || !m_PlayerControl) return;
        if (m_PlayerControl->_State != State::DragEnd) return;
        m_OpenPassiveTrigger = false;
        m_PlayerControl->_ControlMode = ControlMode::SystemControl;
        StartSequence(IE_PlayerLoading());
    });
    UIEventListener::Get(*_Button).onClick.Add(*this, [this] {
        OnClickButtonEvent();
        App::MgrAudio()->Play("touch_blinking", false, 1, 1);
    });
}

void PlayerBorn::OnLoadBorn(SceneObject* go) {
    _LoadBorn = go;
    go->transform().setLocalPosition({0, 0, 0});
    m_LoadBornAni = go->GetComponent<Animator>();
    if (m_LoadBornAni) m_LoadBornAni->Play("Player_Born");
    if (_Egg) _Egg->SetActive(false);
    StartSequence(IE_PlayerBorn());
}

Co PlayerBorn::IE_PlayerBorn() {
    co_await WaitSeconds(0.7f);
    if (m_ScenePlayerMotherAni) m_ScenePlayerMotherAni->Play("Player_Mother");

    co_await WaitSeconds(2.8f);
    if (_LoadBorn) TweenAlpha::Begin(*_LoadBorn, 0.2f, 0);
    if (_Player) {
        LimitCamera(_Player->transform());
        MoveCamera(0.2f);
        TweenAlpha::Begin(*_Player, 0, 1);
    }
    if (m_PlayerSp) m_PlayerSp->setEnabled(true);

    co_await WaitSeconds(0.2f);
    if (m_CameraFollow) m_CameraFollow->_IsFollow = true;
    m_OpenPassiveTrigger = true;
    if (m_PlayerControl) m_PlayerControl->GiveControlBack();
    if (_LoadBorn) App::MgrPrefab()->Unload(_LoadBorn.get(), 0);
    m_MotherIdle = true;
    if (_Button) _Button->SetActive(true);
    EnableButton(true);
}

void PlayerBorn::FixedUpdate() {
    MotherIdle();
    if (!m_Open || !m_PlayerControl) return;
    m_PlayerControl->_State = State::Walk;
    if (Vector3::Distance(PlayerTransform().position(), JumpPos().position()) < m_MinDis) {
        ArriveAtJumpPos();
        m_Open = false;
    }
}

void PlayerBorn::MotherIdle() {
    if (!m_MotherIdle || !m_MotherHeadRenderer || !m_MotherHeadRenderer->isVisible()) return;
    m_TempTime += Time::deltaTime();
    if (m_TempTime <= n) return;
    m_TempTime = 0;
    n = static_cast<float>(Random::Range(8, 15));  // 8 to 14 s: the upper bound is never drawn
    if (m_ScenePlayerMotherAni) m_ScenePlayerMotherAni->Play("Player_MotherIdle");
}

void PlayerBorn::OnClickButtonEvent() {
    if (_Button) TweenAlpha::Begin(*_Button, 0.2f, 0);
    EnableButton(false);
    if (!m_PlayerControl || !_LeftJumpPos || !_RightJumpPos) return;
    m_PlayerControl->_ControlMode = ControlMode::SystemControl;

    Vector3 at = PlayerTransform().position();
    float dl = Vector3::Distance(at, _LeftJumpPos->position());
    float dr = Vector3::Distance(at, _RightJumpPos->position());
    m_IsLeftPos = dl < dr;
    if ((m_IsLeftPos ? dl : dr) < m_MinDis) {
        ArriveAtJumpPos();
        return;
    }
    bool toLeft = at.x > JumpPos().position().x;
    m_PlayerControl->_Left = toLeft;
    m_PlayerControl->_Right = !toLeft;
    m_Open = true;
}

void PlayerBorn::ArriveAtJumpPos() {
    m_MotherIdle = false;
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->Play("Idle");
    PlayerTransform().setPosition(JumpPos().position());
    // Facing the mother from either side.
    PlayerTransform().setLocalScale(m_IsLeftPos ? kFaceRight : kFaceLeft);
    StartSequence(IE_PlayerJump());
}

Co PlayerBorn::IE_PlayerJump() {
    co_await WaitSeconds(0.4f);
    const Ref<SceneObject>& parent = m_IsLeftPos ? _JumpLeftParent : _JumpRightParent;
    App::MgrPrefab()->Create(parent.get(), "withmotherplay_load", [this](SceneObject* go) { OnLoadJump(go); });
}

void PlayerBorn::OnLoadJump(SceneObject* go) {
    _LoadJump = go;
    go->transform().setLocalPosition({0, 0, 0});
    // The double is drawn jumping from the right; on the left side the whole object is mirrored.
    go->transform().setLocalScale(m_IsLeftPos ? kFaceLeft : kFaceRight);
    m_LoadJumpAni = go->GetComponent<Animator>();
    m_LoadJumpSp = go->GetComponentInChildren<SpriteRenderer>();
    if (m_LoadJumpAni) {
        if (m_IsLeftPos)
            m_LoadJumpAni->Play("PlayerJump_Left");
        else
            m_LoadJumpAni->Play("PlayerJump_Right");
    }
    if (_Player) _Player->SetActive(false);
    if (m_CameraFollow) m_CameraFollow->_IsFollow = false;
    StartSequence(IE_WithMotherPlay());
}

Co PlayerBorn::IE_WithMotherPlay() {
    co_await WaitSeconds(0.8f);
    if (m_ScenePlayerMotherAni) m_ScenePlayerMotherAni->Play("Player_Mother");
    SetLoadJumpOrder(20);  // behind the mother while she plays with it

    co_await WaitSeconds(2.3f);
    SetLoadJumpOrder(50);  // in front of her and the nest for the jump down
    if (m_JumpOutPos) {
        LimitCamera(*m_JumpOutPos);
        MoveCamera(0.8f);
    }

    co_await WaitSeconds(0.7f);
    if (_Player && _BornPos) {
        _Player->transform().setPosition(_BornPos->position());
        _Player->transform().setLocalScale(kFaceLeft);
        _Player->SetActive(true);
    }

    co_await WaitSeconds(0.2f);
    if (_LoadJump) App::MgrPrefab()->Unload(_LoadJump.get(), 0);
    if (m_CameraFollow) m_CameraFollow->_IsFollow = true;
    m_OpenPassiveTrigger = true;
    if (m_PlayerControl) m_PlayerControl->GiveControlBack();
    m_MotherIdle = true;
}

Co PlayerBorn::IE_PlayerLoading() {
    co_await WaitSeconds(1);
    OnClickButtonEvent();
}

void PlayerBorn::LimitCamera(const Transform& target) {
    Vector3 t = target.position();
    X = t.x;
    Y = t.y;
    if (!m_CameraFollow || !m_CameraFollow->m_Limit) return;
    const Vector2 lo = m_CameraFollow->_MinXAndY;
    const Vector2 hi = m_CameraFollow->_MaxXAndY;
    X = t.x < lo.x ? lo.x : (t.x > hi.x ? hi.x : t.x);
    Y = t.y < lo.y ? lo.y : (t.y > hi.y ? hi.y : t.y);
}

void PlayerBorn::MoveCamera(float duration) {
    if (!m_CameraFollow) return;
    SceneObject& cam = m_CameraFollow->gameObject();
    TweenPosition::Begin(cam, duration, {X, Y, cam.transform().position().z}, true);
}

void PlayerBorn::ShowButton(bool show) {
    if (_Button) TweenAlpha::Begin(*_Button, 0.2f, show ? 1.f : 0.f);
    EnableButton(show);
}

void PlayerBorn::EnableButton(bool enable) {
    if (m_ButtonCo) m_ButtonCo->setEnabled(enable);
    if (m_ButtonScale) m_ButtonScale->setEnabled(enable);
}

// The double is a figure of several sprites (body, head, legs, tail) sorted around its body: the
// whole figure moves with the body's order so that it stays drawn in one piece.
void PlayerBorn::SetLoadJumpOrder(int order) {
    if (!_LoadJump || !m_LoadJumpSp) return;
    int delta = order - m_LoadJumpSp->sortingOrder;
    std::vector<SpriteRenderer*> sprites;
    _LoadJump->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* s : sprites) s->sortingOrder += delta;
}

Transform& PlayerBorn::PlayerTransform() const { return m_PlayerControl->transform(); }

Transform& PlayerBorn::JumpPos() const { return m_IsLeftPos ? *_LeftJumpPos : *_RightJumpPos; }

}  // namespace dino
