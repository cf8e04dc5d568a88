/*
 * Runs the nest as a chain of timed sequences around one walk. Start resolves the references and,
 * if they are complete, subscribes to the area and the button. A tap, or a drop followed by a
 * delay, reaches OnClickButtonEvent, which picks a side; FixedUpdate then walks the dinosaur there
 * and ArriveAtJumpPos starts the jump. m_IsLeftPos is chosen once per play and read by the walk,
 * the arrival and the jump, so it must not change in between. Control taken with HandToSystem is
 * given back at the end of a sequence.
 */
#include "player/entry/PlayerBorn.h"

#include <vector>

#include "core/App.h"
#include "core/MgrAudio.h"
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

void PlayerBorn::Start() {
    Init();
    if (Ready()) Subscribe();
}

void PlayerBorn::Init() {
    // _Player is missing from this list on purpose: it has a fallback, while the listed references
    // are dereferenced later without a test.
    const bool ready = InitInteraction({{"_ScenePlayerMother", bool(_ScenePlayerMother)},
                                        {"_SceneMotherHead", bool(_SceneMotherHead)},
                                        {"_JumpLeftParent", bool(_JumpLeftParent)},
                                        {"_JumpRightParent", bool(_JumpRightParent)},
                                        {"_BornParent", bool(_BornParent)},
                                        {"_Button", bool(_Button)},
                                        {"_Egg", bool(_Egg)},
                                        {"_BornPos", bool(_BornPos)},
                                        {"_LeftJumpPos", bool(_LeftJumpPos)},
                                        {"_RightJumpPos", bool(_RightJumpPos)}});
    if (!ready) return;
    // The scene names the dinosaur; the shared moves act on whichever object that is.
    if (_Player && _Player->GetComponent<Player_Controller>()) {
        m_Player = _Player;
        m_PlayerControl = _Player->GetComponent<Player_Controller>();
    }
    // From here on _Player and m_Player are the same object, whichever way it was found.
    _Player = m_Player;

    m_JumpOutPos = _BornPos;
    m_PlayerSp = _Player->GetComponent<SpriteRenderer>();
    m_ButtonCo = _Button->GetComponent<Collider2D>();
    m_ButtonScale = _Button->GetComponent<TweenScale>();
    m_ScenePlayerMotherAni = _ScenePlayerMother->GetComponent<Animator>();
    m_MotherHeadRenderer = _SceneMotherHead->GetComponent<Renderer>();

    EnableButton(false);
    if (m_PlayerSp) m_PlayerSp->setEnabled(false);

    if (!_FirstRun) {
        m_MotherIdle = true;
        _Egg->SetActive(false);
        return;
    }

    if (AudioSource* forest = App::MgrAudio()->Play("nature_forest_loop", true, 1, 1)) forest->volume = 0.3f;
    MovePlayerTo(*_BornPos);
    _Player->transform().setLocalScale({kFaceLeft, 1, 1});
    // Only the body sprite is switched off above; the head, legs and tail are sprites of their own
    // that the controller shows whenever the dinosaur is parked in None, and the dinosaur's clips
    // switch the body on again. The hatching double stands exactly here, so the whole figure is
    // made transparent until it takes over.
    TweenAlpha::Begin(*_Player, 0, 0);
    _Button->SetActive(false);
    SetCameraFollow(false);
    HandToSystem();
    m_PlayerControl->_State = State::None;
    StartSequence(IE_PlayerBorn());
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
    // Passive start: the dinosaur dropped onto the visible hint.
    Collider2DEvent::Get(*_Button).Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        // Stay events repeat while the contact lasts, so the flag is cleared below to start only
        // one sequence. It is set again when the play ends or its template is missing.
        if (!other.CompareTag("Player") || !m_OpenPassiveTrigger) return;
        // Only a dinosaur just let go counts; one walking across the button does not start the
        // play.
        if (m_PlayerControl->_State != State::DragEnd) return;
        m_OpenPassiveTrigger = false;
        HandToSystem();
        StartSequence(IE_PlayerLoading());
    });
    UIEventListener::Get(*_Button).onClick.Add(*this, [this] {
        OnClickButtonEvent();
        App::MgrAudio()->Play("touch_blinking", false, 1, 1);
    });
}

Co PlayerBorn::IE_PlayerBorn() {
    co_await CreateLoad(_BornParent.get(), "born_load", _LoadBorn);
    if (!_LoadBorn) co_return;
    _LoadBorn->transform().setLocalPosition({0, 0, 0});
    m_LoadBornAni = _LoadBorn->GetComponent<Animator>();
    if (m_LoadBornAni) m_LoadBornAni->Play("Player_Born");
    _Egg->SetActive(false);

    co_await WaitSeconds(0.7f);
    m_ScenePlayerMotherAni->Play("Player_Mother");

    co_await WaitSeconds(2.8f);
    if (_LoadBorn) TweenAlpha::Begin(*_LoadBorn, 0.2f, 0);
    // The limit must be computed first, because MoveCamera reads the X and Y it leaves behind.
    LimitCamera(PlayerTransform());
    MoveCamera(0.2f);
    ShowPlayerSprites();

    // As long as the camera tween, so following resumes when the tween is due to end and the two
    // do not both drive the camera.
    co_await WaitSeconds(0.2f);
    SetCameraFollow(true);
    m_OpenPassiveTrigger = true;
    GiveControlBack();
    ReleaseLoad(_LoadBorn);
    m_MotherIdle = true;
    _Button->SetActive(true);
    EnableButton(true);
}

void PlayerBorn::FixedUpdate() {
    // Steps keep arriving even when Init stopped early and left the references unresolved.
    if (!Ready()) return;
    MotherIdle();
    if (!m_Open) return;
    // Set again in every step of the walk, so a state change made elsewhere does not stop it
    // halfway.
    m_PlayerControl->_State = State::Walk;
    if (DistanceToPlayer(JumpPos()) < m_MinDis) {
        ArriveAtJumpPos();
        m_Open = false;
    }
}

void PlayerBorn::MotherIdle() {
    // Off screen the timer pauses and keeps its value, so the idle resumes its countdown when the
    // head is visible again.
    if (!m_MotherIdle || !m_MotherHeadRenderer || !m_MotherHeadRenderer->isVisible()) return;
    m_TempTime += Time::deltaTime();
    if (m_TempTime <= n) return;
    m_TempTime = 0;
    n = static_cast<float>(Random::Range(8, 15));  // 8 to 14 s: the upper bound is never drawn
    m_ScenePlayerMotherAni->Play("Player_MotherIdle");
}

void PlayerBorn::OnClickButtonEvent() {
    if (!Ready()) return;
    TweenAlpha::Begin(*_Button, 0.2f, 0);
    EnableButton(false);
    HandToSystem();

    const float dl = DistanceToPlayer(*_LeftJumpPos);
    const float dr = DistanceToPlayer(*_RightJumpPos);
    m_IsLeftPos = dl < dr;
    // Already close enough: the jump starts directly and m_Open stays false, so no walk begins.
    if ((m_IsLeftPos ? dl : dr) < m_MinDis) {
        ArriveAtJumpPos();
        return;
    }
    // With the dinosaur at x 4 and the jump point at x 1 it walks left.
    const bool toLeft = PlayerTransform().position().x > JumpPos().position().x;
    m_PlayerControl->_Left = toLeft;
    m_PlayerControl->_Right = !toLeft;
    m_Open = true;
}

void PlayerBorn::ArriveAtJumpPos() {
    // Stops the idle countdown, whose clip would otherwise cut into the one the jump sequence
    // plays on the same animator.
    m_MotherIdle = false;
    // Facing the mother from either side.
    Arrive(JumpPos(), m_IsLeftPos ? kFaceRight : kFaceLeft);
    StartSequence(IE_PlayerJump());
}

Co PlayerBorn::IE_PlayerJump() {
    co_await WaitSeconds(0.4f);
    co_await CreateLoad((m_IsLeftPos ? _JumpLeftParent : _JumpRightParent).get(), "withmotherplay_load", _LoadJump);
    if (!_LoadJump) co_return;
    _LoadJump->transform().setLocalPosition({0, 0, 0});
    // The double is drawn jumping from the right; on the left side the whole object is mirrored.
    _LoadJump->transform().setLocalScale({m_IsLeftPos ? kFaceLeft : kFaceRight, 1, 1});
    m_LoadJumpAni = _LoadJump->GetComponent<Animator>();
    m_LoadJumpSp = _LoadJump->GetComponentInChildren<SpriteRenderer>();
    if (m_LoadJumpAni) {
        if (m_IsLeftPos)
            m_LoadJumpAni->Play("PlayerJump_Left");
        else
            m_LoadJumpAni->Play("PlayerJump_Right");
    }
    // Hidden only now that the double exists, so a failed load does not leave the scene without a
    // dinosaur.
    HidePlayer();
    SetCameraFollow(false);

    co_await WaitSeconds(0.8f);
    m_ScenePlayerMotherAni->Play("Player_Mother");
    SetLoadJumpOrder(20);  // behind the mother while she plays with it

    co_await WaitSeconds(2.3f);
    SetLoadJumpOrder(50);  // in front of her and the nest for the jump down
    LimitCamera(*m_JumpOutPos);
    // The 0.8 s move is over before following resumes, 0.7 + 0.2 = 0.9 s from here.
    MoveCamera(0.8f);

    co_await WaitSeconds(0.7f);
    // The real dinosaur appears 0.2 s before the double is released, so there is no moment with
    // neither on screen.
    ShowPlayerAt(*_BornPos, kFaceLeft);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_LoadJump);
    SetCameraFollow(true);
    m_OpenPassiveTrigger = true;
    GiveControlBack();
    m_MotherIdle = true;
}

// The trigger handler has already taken control, so the child cannot steer during this second;
// after it the play runs exactly as from a tap.
Co PlayerBorn::IE_PlayerLoading() {
    co_await WaitSeconds(1);
    OnClickButtonEvent();
}

// Serves both templates, so it also undoes what only the hatching set up: the transparent figure
// and the inactive button.
void PlayerBorn::OnLoadMissing() {
    InteractionEvent::OnLoadMissing();
    ShowPlayerSprites();
    m_OpenPassiveTrigger = true;
    m_MotherIdle = true;
    _Button->SetActive(true);
    ShowButton(true);
}

void PlayerBorn::LimitCamera(const Transform& target) {
    const Vector3 t = target.position();
    X = t.x;
    Y = t.y;
    // These are the same bounds CameraFollow clamps to, read at call time so that its screen shape
    // corrections are included.
    if (!m_CameraFollow || !m_CameraFollow->m_Limit) return;
    const Vector2 lo = m_CameraFollow->_MinXAndY;
    const Vector2 hi = m_CameraFollow->_MaxXAndY;
    // With x bounds of -5 to 10, a target at 12 gives 10.
    X = t.x < lo.x ? lo.x : (t.x > hi.x ? hi.x : t.x);
    Y = t.y < lo.y ? lo.y : (t.y > hi.y ? hi.y : t.y);
}

void PlayerBorn::MoveCamera(float duration) {
    SceneObject* cam = CameraObject();
    if (!cam) return;
    // Keeps the camera's own z, since the target's z says nothing about the viewing distance.
    TweenPosition::Begin(*cam, duration, {X, Y, cam->transform().position().z}, true);
}

void PlayerBorn::ShowPlayerSprites() {
    TweenAlpha::Begin(*_Player, 0, 1);
    if (m_PlayerSp) m_PlayerSp->setEnabled(true);
}

void PlayerBorn::ShowButton(bool show) {
    TweenAlpha::Begin(*_Button, 0.2f, show ? 1.f : 0.f);
    // Takes effect at once while the fade lasts 0.2 s, so a button fading out no longer responds.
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
    // Taken before the loop, which changes the body's own order too. With the body at 12 and the
    // head at 13, order 20 gives a delta of 8 and results in 20 and 21.
    const int delta = order - m_LoadJumpSp->sortingOrder;
    std::vector<SpriteRenderer*> sprites;
    _LoadJump->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* s : sprites) s->sortingOrder += delta;
}

Transform& PlayerBorn::PlayerTransform() const { return _Player->transform(); }

// Meaningful for a play only after OnClickButtonEvent has chosen the side.
Transform& PlayerBorn::JumpPos() const { return m_IsLeftPos ? *_LeftJumpPos : *_RightJumpPos; }

}  // namespace dino
