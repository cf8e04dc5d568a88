/*
 * Stages the hatching and the play with the mother as timed sequences, and plays the mother's
 * idles between them. Setup either starts the hatching or puts the nest straight to rest. Each
 * sequence makes a load object, keeps the real dinosaur out of sight while the double acts, then
 * shows the dinosaur and releases the load. The flag m_MotherIdle is shared: idles run only while
 * it is set, and both the normal end of a sequence and a give-up set it again.
 */
#include "interactions/group1/PlayerBorn.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"

namespace dino {

void PlayerBorn::Init() {
    if (!InitInteraction()) return;
    // A dinosaur set in the scene goes in before m_Player is read back, so afterwards _Player and
    // m_Player name the same object in either case.
    if (_Player) UsePlayer(*_Player);
    _Player = m_Player;
    m_JumpOutPos = _BornPos;
    m_PlayerSp = _Player->GetComponent<SpriteRenderer>();
    m_ScenePlayerMotherAni = _ScenePlayerMother->GetComponent<Animator>();
    m_MotherHeadRenderer = _SceneMotherHead->GetComponent<Renderer>();
    AddHint(*_Button, {.startArea = &gameObject(), .tap = HintButton::Tap::Always, .pulse = true},
            [this] { OnClickButtonEvent(); });
    // The dinosaur's clips key the body sprite on again (its "Idle" among them).
    if (m_PlayerSp) m_PlayerSp->setEnabled(false);

    if (!_FirstRun) {
        m_MotherIdle = true;
        _Egg->SetActive(false);
        return;
    }
    StartHatching();
}

void PlayerBorn::StartHatching() {
    if (AudioSource* forest = App::MgrAudio()->Play("nature_forest_loop", true, 1, 1)) forest->volume = 0.3f;
    PlacePlayer(*_BornPos, kFaceLeft);
    // The hatching double stands exactly here: the whole figure stays hidden until it takes over.
    ShowPlayerFigure(false);
    // Stays off until the hatching ends, or until OnGiveUp switches it back on.
    _Button->SetActive(false);
    SetCameraFollow(false);
    HandToSystem();
    m_PlayerControl->_State = State::None;
    StartSequence(IE_PlayerBorn());
}

// Counted from the load's start: the mother's clip at 0.7 s, the change from double to dinosaur at
// 3.5 s, control back at 3.7 s.
Co PlayerBorn::IE_PlayerBorn() {
    _LoadBorn = co_await CreateLoad(_BornParent.get(), "born_load");
    if (!_LoadBorn) co_return;
    m_LoadBornAni = StartLoad(*_LoadBorn, "Player_Born");
    _Egg->SetActive(false);

    co_await WaitSeconds(0.7f);
    m_ScenePlayerMotherAni->Play("Player_Mother");

    co_await WaitSeconds(2.8f);
    // The dinosaur appears under the fading double at the same spot. The 0.2 s wait below matches
    // the fade, so the load is released only once the fade has had its time.
    FadeLoad(*_LoadBorn, 0.2f, 0);
    LimitCamera(_Player->transform());
    GlideCamera({X, Y, 0}, 0.2f);
    ShowPlayerFigure(true);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_LoadBorn);
    FinishPlay();
    m_MotherIdle = true;
    _Button->SetActive(true);
    Hint().Arm(true);
}

// Time counts only while the head is visible and idles are allowed; otherwise it stands still and
// later goes on from where it was. With n starting at 2, the first idle comes after just over 2 s
// of such time.
void PlayerBorn::MotherIdle() {
    if (!Ready() || !m_MotherIdle || !m_MotherHeadRenderer || !m_MotherHeadRenderer->isVisible()) return;
    m_TempTime += Time::deltaTime();
    if (m_TempTime <= n) return;
    m_TempTime = 0;
    n = static_cast<float>(Random::Range(8, 15));  // 8 to 14 s: the upper bound is never drawn
    m_ScenePlayerMotherAni->Play("Player_MotherIdle");
}

void PlayerBorn::OnClickButtonEvent() {
    if (Ready()) StartSequence(IE_WithMotherPlay());
}

// Counted from the load's start: the mother's clip at 0.8 s, the glide from 3.1 s to 3.9 s, the
// dinosaur back at 3.8 s, the release at 4.0 s, so the camera arrives before control returns.
Co PlayerBorn::IE_WithMotherPlay() {
    Hint().Hide();
    // Chosen once and kept: the walk, the load's parent, its state and its mirroring all read this
    // flag and must agree on the side.
    m_IsLeftPos = NearerOf(*_LeftJumpPos, *_RightJumpPos) == Reached::First;  // a tie goes right
    // Facing the mother from either side.
    const bool arrived = co_await WalkTo(JumpPos(), m_IsLeftPos ? kFaceRight : kFaceLeft, kKeepRotation);
    if (!arrived) co_return;
    // An idle starting now would replace the clip she plays with the dinosaur. Cleared only after
    // the arrival, so she may still idle during the walk.
    m_MotherIdle = false;

    co_await WaitSeconds(0.4f);
    _LoadJump =
        co_await CreateLoad((m_IsLeftPos ? _JumpLeftParent : _JumpRightParent).get(), "withmotherplay_load");
    // Checked before HidePlayer, so a failed load leaves the dinosaur in view.
    if (!_LoadJump) co_return;
    // The double is drawn jumping from the right; on the left side the whole object is mirrored.
    m_LoadJumpAni = StartLoad(*_LoadJump, m_IsLeftPos ? "PlayerJump_Left" : "PlayerJump_Right", 1,
                              {m_IsLeftPos ? kFaceLeft : kFaceRight, 1, 1});
    m_LoadJumpSp = _LoadJump->GetComponentInChildren<SpriteRenderer>();
    HidePlayer();
    SetCameraFollow(false);

    co_await WaitSeconds(0.8f);
    m_ScenePlayerMotherAni->Play("Player_Mother");
    SetFigureOrder(*_LoadJump, 20);  // behind the mother while she plays with it

    co_await WaitSeconds(2.3f);
    SetFigureOrder(*_LoadJump, 50);  // in front of her and the nest for the jump down
    // m_JumpOutPos is _BornPos, where the dinosaur is shown 0.7 s later, so the camera is already
    // heading for the landing place.
    LimitCamera(*m_JumpOutPos);
    GlideCamera({X, Y, 0}, 0.8f);

    co_await WaitSeconds(0.7f);
    ShowPlayerAt(*_BornPos, kFaceLeft);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_LoadJump);
    FinishPlay();
    m_MotherIdle = true;
}

// The button is inactive here only if the hatching gave up, since the jump never switches it off;
// in that case the hint has to be brought back as well.
void PlayerBorn::OnGiveUp() {
    HintInteraction::OnGiveUp();
    m_MotherIdle = true;
    if (_Button && !_Button->activeSelf()) {
        _Button->SetActive(true);
        Hint().Show();
    }
}

// Both glides read X and Y, so this has to run before each one, or the camera would head for the
// previous target.
void PlayerBorn::LimitCamera(const Transform& target) {
    const Vector2 c = InteractionEvent::LimitCamera(target.position());
    X = c.x;
    Y = c.y;
}

// The registered names are separate strings: renaming a member does not change the name it is
// registered under.
DINO_REGISTER(PlayerBorn, HintInteraction) {
    t.Field("_ScenePlayerMother", &PlayerBorn::_ScenePlayerMother);
    t.Field("_SceneMotherHead", &PlayerBorn::_SceneMotherHead);
    t.Field("_JumpLeftParent", &PlayerBorn::_JumpLeftParent);
    t.Field("_JumpRightParent", &PlayerBorn::_JumpRightParent);
    t.Field("_BornParent", &PlayerBorn::_BornParent);
    t.Field("_Player", &PlayerBorn::_Player);
    t.Field("_Button", &PlayerBorn::_Button);
    t.Field("_Egg", &PlayerBorn::_Egg);
    t.Field("_BornPos", &PlayerBorn::_BornPos);
    t.Field("_LeftJumpPos", &PlayerBorn::_LeftJumpPos);
    t.Field("_RightJumpPos", &PlayerBorn::_RightJumpPos);
    t.Field("_FirstRun", &PlayerBorn::_FirstRun);
    t.Field("_LoadJump", &PlayerBorn::_LoadJump);
    t.Field("_LoadBorn", &PlayerBorn::_LoadBorn);
    t.Field("m_LoadBornAni", &PlayerBorn::m_LoadBornAni);
    t.Field("m_ScenePlayerMotherAni", &PlayerBorn::m_ScenePlayerMotherAni);
    t.Field("m_LoadJumpAni", &PlayerBorn::m_LoadJumpAni);
    t.Field("m_LoadJumpSp", &PlayerBorn::m_LoadJumpSp);
    t.Field("m_PlayerSp", &PlayerBorn::m_PlayerSp);
    t.Field("m_JumpOutPos", &PlayerBorn::m_JumpOutPos);
    t.Field("X", &PlayerBorn::X);
    t.Field("Y", &PlayerBorn::Y);
    t.Field("m_TempTime", &PlayerBorn::m_TempTime);
    t.Field("n", &PlayerBorn::n);
    t.Field("m_IsLeftPos", &PlayerBorn::m_IsLeftPos);
    t.Field("m_MotherIdle", &PlayerBorn::m_MotherIdle);
    t.Method("OnClickButtonEvent", &PlayerBorn::OnClickButtonEvent);
}

}  // namespace dino
