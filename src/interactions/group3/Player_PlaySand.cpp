#include "interactions/group3/Player_PlaySand.h"

#include <algorithm>
#include <string>

#include "interactions/pattern/KitWaits.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {
// The load object's state (assets/anim/playsand.json).
constexpr const char* kPlayState = "PlaySand";
// Where a figure stands under its start point: the designs draw themselves on the pile's place.
constexpr Vector3 kFigureOffset{0, 0.3f, 0};
}  // namespace

void Player_PlaySand::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the pile then stays idle
    // Shown on every step the feet stay in the area while the child has the dinosaur; never once the
    // figure stands and its button is put away.
    AddStayHint(*_Button, _Trigger.get(), [this] { OnClickButtonEvent(); });
    ResetWhenUnseen(*this, *_VisibleGo, [this] { ResetSand(); });
}

// Out of view the pile is back, untouched, with its hint, and the figure is gone. Not during a play:
// the figure being shaped would vanish under the double's feet.
void Player_PlaySand::ResetSand() {
    if (m_Playing || !Ready()) return;
    _Button->SetActive(true);
    _Sand->SetActive(true);
    if (m_Sand) Destroy(m_Sand.get());
    m_Sand = nullptr;
}

void Player_PlaySand::OnClickButtonEvent() {
    if (!Ready() || m_Playing) return;  // a drop's delayed start while a play runs
    StartSequence(IE_PlaySand());
}

Vector3 Player_PlaySand::ViewOf(Vector3 at) const {
    if (m_CameraFollow) at = {at.x + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
    return at;
}

Co Player_PlaySand::IE_PlaySand() {
    m_Playing = true;
    Hint().Hide();
    HandToSystem();
    // Strictly nearer: a dinosaur just as far from both plays from the right.
    const bool left =
        NearerOf(_PlayerLeftParent->transform(), _PlayerRightParent->transform()) == Reached::First;
    m_Left = left;
    m_Right = !left;
    m_Open = true;
    SceneObject& point = left ? *_PlayerLeftParent : *_PlayerRightParent;
    const bool arrived = co_await WalkTo(point.transform(), left ? kFaceRight : kFaceLeft);
    m_Left = m_Right = m_Open = false;
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    co_await IE_ArriveTargetPos(left);
}

Co Player_PlaySand::IE_ArriveTargetPos(bool left) {
    co_await WaitSeconds(kLoadDelay);
    SceneObject& point = left ? *_PlayerLeftParent : *_PlayerRightParent;
    m_LoadPlaySand = co_await CreateLoad(&point, "playsand_load");
    if (!m_LoadPlaySand) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadPlayerSandAni = StartLoad(*m_LoadPlaySand, kPlayState);
    HidePlayer();
    SetCameraFollow(false);
    const Vector3 at = point.transform().position();
    GlideCamera(ViewOf({at.x + (left ? kLookAhead : -kLookAhead), at.y, at.z}), kGlideSeconds);
    co_await IE_Delaty(left);
}

Co Player_PlaySand::IE_Delaty(bool left) {
    co_await WaitSeconds(kPileSeconds);
    _Sand->SetActive(false);  // dug away: back only once out of view
    co_await WaitSeconds(kFigureSeconds);
    InitNewSand(left);

    co_await WaitSeconds(kShapeSeconds);
    m_Player->SetActive(true);  // where it arrived, with that side's facing
    StopPlayer();
    ReleaseLoad(m_LoadPlaySand);
    m_LoadPlayerSandAni = nullptr;
    // Where the follow will hold the view, so handing it back does not make it jump.
    GlideCamera(ViewOf(m_Player->transform().position()), kGlideSeconds);

    co_await WaitSeconds(kSettleSeconds);
    _Button->SetActive(false);  // until the pile is back
    FinishPlay();               // the camera on the dinosaur and following, control back
}

void Player_PlaySand::InitNewSand(bool left) {
    const std::vector<Ref<SceneObject>>& designs = _Sands;
    const int count = std::min(kDesigns, static_cast<int>(designs.size()));
    if (count == 0) {
        Log::Warning("Player_PlaySand on " + gameObject().path() +
                     ": _Sands has no design; no figure is built");
        return;
    }
    m_SandIndex %= count;
    const int index = m_SandIndex++;
    const SceneObject* design = designs[index].get();
    if (!design) {
        Log::Warning("Player_PlaySand on " + gameObject().path() + ": _Sands[" + std::to_string(index) +
                     "] is unset; no figure is built this time");
        return;
    }
    if (m_Sand) Destroy(m_Sand.get());
    m_Sand = Instantiate(*design, left ? _PlayerLeftParent.get() : _PlayerRightParent.get());
    m_Sand->transform().setLocalPosition(kFigureOffset);
    m_Sand->transform().setLocalScale({1, 1, 1});
    m_Sand->SetActive(true);  // the designs are kept inactive
}

void Player_PlaySand::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Playing = false;
    m_Open = m_Left = m_Right = false;
    m_LoadPlayerSandAni = nullptr;
}

DINO_REGISTER(Player_PlaySand, HintInteraction) {
    using Self = Player_PlaySand;
    t.Field("_PlayerLeftParent", &Self::_PlayerLeftParent);
    t.Field("_PlayerRightParent", &Self::_PlayerRightParent);
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_Sand", &Self::_Sand);
    t.Field("_VisibleGo", &Self::_VisibleGo);
    t.Field("_Sands", &Self::_Sands);
    t.Field("m_LoadPlaySand", &Self::m_LoadPlaySand);
    t.Field("m_LoadPlayerSandAni", &Self::m_LoadPlayerSandAni);
    t.Field("m_Sand", &Self::m_Sand);
    t.Field("m_SandIndex", &Self::m_SandIndex);
    t.Field("m_Open", &Self::m_Open);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
