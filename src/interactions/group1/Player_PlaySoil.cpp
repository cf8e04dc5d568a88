#include "interactions/group1/Player_PlaySoil.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {
namespace {
constexpr const char* kPlaySoilState = "PlaySoil";
constexpr float kPlaySpeed = 0.5f;      // the clip is 3 s long: it plays for 6 s
constexpr float kPlaySeconds = 6.0f;    // from the request until the dinosaur is shown again
constexpr float kCameraSeconds = 5.5f;  // the slow drift to the end point
}  // namespace

void Player_PlaySoil::Init() {
    if (!InitInteraction()) return;
    AddHint(*_Button, {.startArea = &gameObject()}, [this] { OnClickButtonEvent(); });
}

void Player_PlaySoil::OnClickButtonEvent() {
    if (!Ready()) return;
    // Mirrored before the walk: the start point the dinosaur walks to is on its own side.
    m_Left = transform().position().x > m_Player->transform().position().x;
    transform().setLocalScale({m_Left ? -1.0f : 1.0f, 1, 1});
    StartSequence(IE_PlaySoil());
}

Co Player_PlaySoil::IE_PlaySoil() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartPos->transform(), Facing());
    if (!arrived) co_return;

    _LoadPlaySoil = co_await CreateLoad(_PlaySoilParent.get(), "playsoil_load");
    if (!_LoadPlaySoil) co_return;
    _LoadPlaySoil->transform().setLocalScale({1, 1, 1});  // the parent's mirroring turns it
    m_PlaySoilAniLoad = _LoadPlaySoil->GetComponent<Animator>();
    TweenAlpha* fadeIn = FadeLoad(*_LoadPlaySoil, 0.1f, 1);
    fadeIn->from = 0;  // it comes in see-through over the dinosaur standing there
    fadeIn->setValue(0);

    co_await WaitSeconds(0.2f);
    HidePlayer();
    if (Animator* a = m_PlaySoilAniLoad.get()) {
        a->speed = kPlaySpeed;
        a->Play(kPlaySoilState);
    }
    SetCameraFollow(false);
    const Vector2 target = LimitCamera(_EndPos->transform().position());
    X = target.x;
    Y = target.y;
    GlideCamera(Vector3{X, Y, 0}, kCameraSeconds);

    co_await WaitSeconds(kPlaySeconds);
    ShowPlayerAt(_EndPos->transform(), Facing());

    co_await WaitSeconds(0.2f);
    if (SceneObject* load = _LoadPlaySoil.get()) FadeLoad(*load, 0.2f, 0);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_LoadPlaySoil);
    FinishPlay();  // a later drop allowed again, the camera following, control back
}

DINO_REGISTER(Player_PlaySoil, HintInteraction) {
    t.Field("_Button", &Player_PlaySoil::_Button);
    t.Field("_PlaySoilParent", &Player_PlaySoil::_PlaySoilParent);
    t.Field("_StartPos", &Player_PlaySoil::_StartPos);
    t.Field("_EndPos", &Player_PlaySoil::_EndPos);
    t.Field("_LoadPlaySoil", &Player_PlaySoil::_LoadPlaySoil);
    t.Field("m_Left", &Player_PlaySoil::m_Left);
    t.Method("OnClickButtonEvent", &Player_PlaySoil::OnClickButtonEvent);
}

}  // namespace dino
