#include "interactions/group3/Player_EatFlowers.h"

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
// The load object and its state (assets/anim/playereatflowers.json).
constexpr const char* kEatLoad = "playereatflowers_load";
constexpr const char* kEatState = "PlayerEatFlower";
}  // namespace

void Player_EatFlowers::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the flower then stays as it is
    // Shown on every step the feet stay in the area while the child has the dinosaur; never once the
    // flower is eaten and its button put away.
    AddStayHint(*_Button, _Trigger.get(), [this] { OnClickButtonEvent(); });
    ResetWhenUnseen(*this, *_Visible, [this] { Regrow(); });
}

// Out of view, an eaten flower stands whole again with its hint. Not after one or two bites, and not
// during a bite: the camera looking up the stalk takes the marker out of view too.
void Player_EatFlowers::Regrow() {
    if (m_Playing || m_EatNumber < kBites || !Ready()) return;
    _Button->SetActive(true);
    _Flower->SetActive(true);
    if (m_CurrentFlower) Destroy(m_CurrentFlower.get());
    m_CurrentFlower = nullptr;
    m_EatNumber = 0;
}

void Player_EatFlowers::OnClickButtonEvent() {
    if (!Ready() || m_Playing) return;  // a drop's delayed start while a bite runs
    StartSequence(IE_EatFlowers());
}

Vector3 Player_EatFlowers::ViewOf(Vector3 at) const {
    if (m_CameraFollow) at = {at.x + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
    return at;
}

Co Player_EatFlowers::IE_EatFlowers() {
    m_Playing = true;
    Hint().Hide();
    HandToSystem();
    // Strictly nearer: a dinosaur just as far from both eats from the right.
    const bool left = NearerOf(_LeftPos->transform(), _RightPos->transform()) == Reached::First;
    m_Left = left;
    m_Right = !left;
    m_Open = true;
    SceneObject& point = left ? *_LeftPos : *_RightPos;
    const bool arrived = co_await WalkTo(point.transform(), left ? kFaceRight : kFaceLeft);
    m_Left = m_Right = m_Open = false;
    if (!arrived) co_return;  // gave up: control is back, the hint shows again

    co_await WaitSeconds(kLoadDelay);
    m_LoadEatFlower =
        co_await CreateLoad(left ? _EatFlowerLeftParent.get() : _EatFlowerRightParent.get(), kEatLoad);
    if (!m_LoadEatFlower) co_return;  // gave up: the dinosaur is shown where it stands, no bite taken
    m_LoadEatFlowerAni = StartLoad(*m_LoadEatFlower, kEatState);
    HidePlayer();
    SetCameraFollow(false);
    co_await IE_Delaty(left);
}

Co Player_EatFlowers::IE_Delaty(bool left) {
    const Vector3 at = (left ? *_LeftPos : *_RightPos).transform().position();
    co_await WaitSeconds(kBiteSeconds);
    EatFlowers(left);

    co_await WaitSeconds(kLookUpDelay);
    GlideCamera(ViewOf({at.x, at.y + kStalkHeight, at.z}), kLookUpSeconds);
    co_await WaitSeconds(kLookDownDelay);
    // Back where the follow will hold the view, so handing it back does not make it jump.
    GlideCamera(ViewOf(at), kLookDownSeconds);

    co_await WaitSeconds(kBackDelay);
    m_Player->SetActive(true);  // where it arrived, with that side's facing
    StopPlayer();
    ReleaseLoad(m_LoadEatFlower);
    m_LoadEatFlowerAni = nullptr;

    co_await WaitSeconds(kControlDelay);
    if (m_EatNumber >= kBites) _Button->SetActive(false);  // until the flower has grown back
    FinishPlay();
}

SceneObject* Player_EatFlowers::CopyStage(int index, Vector3 at) {
    const std::vector<Ref<SceneObject>>& stages = _Flowers;
    const SceneObject* stage = index < static_cast<int>(stages.size()) ? stages[index].get() : nullptr;
    if (!stage) {
        Log::Warning("Player_EatFlowers on " + gameObject().path() + ": _Flowers[" + std::to_string(index) +
                     "] is unset; the flower keeps its look");
        return nullptr;
    }
    SceneObject* copy = Instantiate(*stage, &gameObject());
    copy->transform().setPosition(at);
    copy->SetActive(true);  // the stages are kept inactive
    return copy;
}

void Player_EatFlowers::EatFlowers(bool left) {
    const int bites = m_EatNumber++;
    if (bites >= kBites) return;
    if (bites == 0) {
        SceneObject* first = CopyStage(left ? 0 : 1, _Flower->transform().position());
        if (!first) return;
        m_CurrentFlower = first;
        _Flower->SetActive(false);
        return;
    }
    // The stage shown so far: the last copy, or the whole flower when a stage was missing.
    SceneObject* shown = m_CurrentFlower ? m_CurrentFlower.get() : _Flower.get();
    SceneObject* next = CopyStage(bites + 1, shown->transform().position());
    if (!next) return;
    m_Flower = m_CurrentFlower;
    m_CurrentFlower = next;
    if (m_Flower) Destroy(m_Flower.get());
    m_Flower = nullptr;
    _Flower->SetActive(false);
}

void Player_EatFlowers::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Playing = false;
    m_Open = m_Left = m_Right = false;
    m_LoadEatFlowerAni = nullptr;
}

DINO_REGISTER(Player_EatFlowers, HintInteraction) {
    using Self = Player_EatFlowers;
    t.Field("_LeftPos", &Self::_LeftPos);
    t.Field("_RightPos", &Self::_RightPos);
    t.Field("_EatFlowerLeftParent", &Self::_EatFlowerLeftParent);
    t.Field("_EatFlowerRightParent", &Self::_EatFlowerRightParent);
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_Flower", &Self::_Flower);
    t.Field("_Visible", &Self::_Visible);
    t.Field("_Flowers", &Self::_Flowers);
    t.Field("m_LoadEatFlower", &Self::m_LoadEatFlower);
    t.Field("m_LoadEatFlowerAni", &Self::m_LoadEatFlowerAni);
    t.Field("m_CurrentFlower", &Self::m_CurrentFlower);
    t.Field("m_Flower", &Self::m_Flower);
    t.Field("m_EatNumber", &Self::m_EatNumber);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
