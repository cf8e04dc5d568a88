/*
 * Plays the two-mice pounce from either side of the prop. A tap on a hint stores its side in m_Dir
 * and starts one coroutine chain: walk to the start point, make the mice, wait for the load
 * object, then run the timed pounce. The small lookups at the end turn m_Dir into points, facing
 * and mouse order, so the chain itself is written once for both sides. Mice and load object exist
 * for one play only and are removed on landing or when the play gives up.
 */
#include "interactions/group2/Player_Mouse.h"

#include "platform/anim/Animator.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load template and its state (assets/anim/lungingmouse_load.json), and the mouse figure's
// state (assets/anim/mice_mouse.json): pop up, look round, duck. The validator reads the load's
// name and state through these constants.
constexpr const char* kLoadName = "lungingmouse_load";
constexpr const char* kLungeState = "LungingMouse";
constexpr const char* kMouseState = "Mouse";
constexpr size_t kLeftHint = 0, kRightHint = 1;  // the order the hints are added in
}  // namespace

void Player_Mouse::Init() {
    // Everything below dereferences the required fields, so nothing may run ahead of this check.
    if (!InitInteraction()) return;  // logs each unset field; the mice then stay in their holes
    const auto underControl = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; };
    // The left hint has to be added before the right one: IE_WalkToMouse picks the hint to hide by
    // index, 0 for left and 1 for right. Swapped calls would hide the wrong side's hint.
    const HintButton& left = AddHint(*_ButtonLeft,
                                     {.startArea = _TriggerLeft.get(),
                                      .armOnStay = true,
                                      .condition = underControl,
                                      .dropNeedsEnabled = true},
                                     [this] { OnClickLeftButtonEvent(); });
    const HintButton& right = AddHint(*_ButtonRight,
                                      {.startArea = _TriggerRight.get(),
                                       .armOnStay = true,
                                       .condition = underControl,
                                       .dropNeedsEnabled = true},
                                      [this] { OnClickRightButtonEvent(); });
    m_ButtonLeftCo = left.collider();
    m_ButtonLeftScale = left.pulse();
    m_ButtonRightCo = right.collider();
    m_ButtonRightScale = right.pulse();
}

void Player_Mouse::OnClickLeftButtonEvent() {
    OnClickButtonEvent(DirType::Left);
}

void Player_Mouse::OnClickRightButtonEvent() {
    OnClickButtonEvent(DirType::Right);
}

void Player_Mouse::OnClickButtonEvent(DirType dir) {
    // Set before the sequence starts, because StartPoint, EndPoint, Facing and the mouse lookups
    // read m_Dir and not the coroutine's parameter.
    m_Dir = dir;
    StartSequence(IE_WalkToMouse(dir));
}

Co Player_Mouse::IE_WalkToMouse(DirType dir) {
    // Only this side's hint goes; the other one stays, but refuses taps while the system has the
    // dinosaur.
    Hint(dir == DirType::Left ? kLeftHint : kRightHint).Hide();
    const bool arrived = co_await WalkTo(StartPoint().transform(), Facing());
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    // The mice are made before the load is waited for, so both figures are already in their holes
    // when the timed part begins, however long the load takes.
    CreateMice(Facing());
    m_LoadLungingMouse = co_await CreateLoad(&StartPoint(), kLoadName);
    if (!m_LoadLungingMouse) co_return;  // gave up: the mice are gone again, the dinosaur is back
    // Zero offset and unit scale leave placement and mirroring entirely to the start point the
    // load hangs under.
    m_LoadLungingMouse->transform().setLocalPosition(Vector3{0, 0, 0});
    m_LoadLungingMouse->transform().setLocalScale(Vector3{1, 1, 1});
    m_LoadLungingMouseAni = m_LoadLungingMouse->GetComponent<Animator>();
    co_await IE_CreatLungingMouse();
}

// Each wait counts from the step before. From the start of this coroutine the first mouse plays at
// 0.2 s, the pounce at 0.6 s, the second mouse at 1.8 s, and the landing comes at 3.8 s.
Co Player_Mouse::IE_CreatLungingMouse() {
    co_await WaitSeconds(kFirstMouseDelay);
    if (Animator* first = FirstMouse()) first->Play(kMouseState);

    co_await WaitSeconds(kLungeDelay);
    if (m_LoadLungingMouseAni) m_LoadLungingMouseAni->Play(kLungeState);
    // The real dinosaur is hidden in the same step that starts the double's state, so the two
    // change places without a wait between them. It is made kinematic so that physics does not
    // move the body during the pounce.
    SetPlayerKinematic(true);
    HidePlayer();
    // Following goes off before the glide, otherwise two movers would compete for the camera. The
    // glide runs from 0.6 s to 2.8 s, a second before the landing.
    SetCameraFollow(false);
    GlideCamera(EndPoint(), kCameraSeconds);

    co_await WaitSeconds(kSecondMouseDelay);
    if (Animator* second = SecondMouse()) second->Play(kMouseState);

    co_await WaitSeconds(kLandDelay);
    DestroyMice();
    ShowPlayerAt(EndPoint(), Facing());
    // Clears any tilt the body still has from before the play, so it stands upright at the end
    // point.
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    ReleaseLoad(m_LoadLungingMouse);
    FinishPlay();  // body dynamic, the camera following, control back
}

// Makes one figure per hole, scaled in x by the play's facing. When no figure can be made its
// animator stays null, which is why the callers of FirstMouse and SecondMouse test the pointer.
void Player_Mouse::CreateMice(float facing) {
    const auto make = [&](Transform& hole, Ref<SceneObject>& figure, Ref<Animator>& animator) {
        figure = Instantiate(*_MousePrefab, &hole.gameObject());
        if (!figure) return;
        figure->transform().setLocalPosition(Vector3{0, 0, 0});
        figure->transform().setLocalScale({facing, 1, 1});
        animator = figure->GetComponent<Animator>();
    };
    make(*_LoadMouseLeftParent, m_LoadMouseLeft, m_LoadMouseLeftAni);
    make(*_LoadMouseRightParent, m_LoadMouseRight, m_LoadMouseRightAni);
    UntilDone([this] { DestroyMice(); });  // none left behind, a play that gave up included
}

// Runs both on landing and from the UntilDone clean-up. The references are cleared after the
// destroy, so a second call finds nothing to do.
void Player_Mouse::DestroyMice() {
    // Loops over pointers to the members, so that the assignment clears the members themselves and
    // not copies.
    for (Ref<SceneObject>* figure : {&m_LoadMouseLeft, &m_LoadMouseRight}) {
        if (*figure) Destroy(figure->get());
        *figure = nullptr;
    }
    m_LoadMouseLeftAni = m_LoadMouseRightAni = nullptr;
}

void Player_Mouse::OnPlayEnded() {
    m_LoadLungingMouseAni = nullptr;
    HintInteraction::OnPlayEnded();
}

SceneObject& Player_Mouse::StartPoint() const {
    return m_Dir == DirType::Left ? *_LoadPlayerParentLeft : *_LoadPlayerParentRight;
}

const Transform& Player_Mouse::EndPoint() const {
    return m_Dir == DirType::Left ? *_EndPosLeft : *_EndPosRight;
}

float Player_Mouse::Facing() const {
    return m_Dir == DirType::Left ? kFaceRight : kFaceLeft;
}

// The near hole is the one on the tapped side: a play from the left starts with the left mouse,
// and SecondMouse then gives the right one.
Animator* Player_Mouse::FirstMouse() const {
    return (m_Dir == DirType::Left ? m_LoadMouseLeftAni : m_LoadMouseRightAni).get();
}

Animator* Player_Mouse::SecondMouse() const {
    return (m_Dir == DirType::Left ? m_LoadMouseRightAni : m_LoadMouseLeftAni).get();
}

// The quoted names are separate from the members they bind, so renaming a member means deciding
// whether its string has to stay as it is.
DINO_REGISTER(Player_Mouse, HintInteraction) {
    using Self = Player_Mouse;
    t.Field("_MousePrefab", &Self::_MousePrefab);
    t.Field("_LoadPlayerParentLeft", &Self::_LoadPlayerParentLeft);
    t.Field("_LoadPlayerParentRight", &Self::_LoadPlayerParentRight);
    t.Field("_ButtonLeft", &Self::_ButtonLeft);
    t.Field("_ButtonRight", &Self::_ButtonRight);
    t.Field("_TriggerLeft", &Self::_TriggerLeft);
    t.Field("_TriggerRight", &Self::_TriggerRight);
    t.Field("_LoadMouseLeftParent", &Self::_LoadMouseLeftParent);
    t.Field("_LoadMouseRightParent", &Self::_LoadMouseRightParent);
    t.Field("_EndPosLeft", &Self::_EndPosLeft);
    t.Field("_EndPosRight", &Self::_EndPosRight);
    t.Field("m_ButtonLeftCo", &Self::m_ButtonLeftCo);
    t.Field("m_ButtonRightCo", &Self::m_ButtonRightCo);
    t.Field("m_ButtonLeftScale", &Self::m_ButtonLeftScale);
    t.Field("m_ButtonRightScale", &Self::m_ButtonRightScale);
    t.Field("m_LoadMouseLeft", &Self::m_LoadMouseLeft);
    t.Field("m_LoadMouseRight", &Self::m_LoadMouseRight);
    t.Field("m_LoadMouseLeftAni", &Self::m_LoadMouseLeftAni);
    t.Field("m_LoadMouseRightAni", &Self::m_LoadMouseRightAni);
    t.Field("m_LoadLungingMouse", &Self::m_LoadLungingMouse);
    t.Field("m_LoadLungingMouseAni", &Self::m_LoadLungingMouseAni);
    t.Field("m_Dir", &Self::m_Dir);
    t.Method("OnClickLeftButtonEvent", &Self::OnClickLeftButtonEvent);
    t.Method("OnClickRightButtonEvent", &Self::OnClickRightButtonEvent);
}

}  // namespace dino
