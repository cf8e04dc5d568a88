#include "interactions/group1/PlaySeesaw.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
// The state of both animators (assets/anim/seesaw.json, assets/anim/player_playseesaw.json); the
// validator reads it through this constant and checks it against both controllers.
constexpr const char* kPlayState = "Player_PlaySeesaw";
}  // namespace

void PlaySeesaw::Init() {
    if (!InitInteraction()) return;
    m_ScenePlaySeesawAni = gameObject().GetComponent<Animator>();
    AddHint(*_Button, {.startArea = _StartPos.get()}, [this] { OnClickButtonEvent(); });
}

void PlaySeesaw::OnClickButtonEvent() {
    StartSequence(IE_PlaySeesaw());
}

Co PlaySeesaw::IE_PlaySeesaw() {
    Hint().Hide();
    // A dinosaur that walks up faces the seesaw; one found standing on the point turns to the left.
    const float facing = DistanceToPlayer(_StartPos->transform()) < m_MinDis ? kFaceLeft : kFaceRight;
    const bool arrived = co_await WalkTo(_StartPos->transform(), facing, kKeepRotation);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    SetCameraFollow(false);
    GlideCamera(_EndPos->transform(), kCameraSeconds);

    co_await WaitSeconds(0.2f);
    _LoadPlaySeesaw = co_await CreateLoad(&gameObject(), "player_playseesaw_load");
    if (!_LoadPlaySeesaw) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadPlaySeesawAni = StartLoad(*_LoadPlaySeesaw, kPlayState, kPlaySpeed);
    if (m_ScenePlaySeesawAni) {
        m_ScenePlaySeesawAni->speed = kPlaySpeed;
        m_ScenePlaySeesawAni->Play(kPlayState, 0);  // from the start, even when it is still the current state
    }
    HideUntilDone(_PachycephalosaurSp->gameObject());  // back on every path, the give-ups included
    HidePlayer();

    m_CueCame = false;
    m_CueDue = true;
    WaitUntil landed([this] { return m_CueCame || SeesawStopped(); });
    co_await landed;
    if (!m_CueCame) {
        m_CueDue = false;
        PlacePlayer(_EndPos->transform(), kFaceRight);  // where the double was headed
        GiveUp("the seesaw's state \"Player_PlaySeesaw\" ended without calling RestPlayerPos");
        co_return;
    }

    co_await WaitSeconds(0.1f);
    ReleaseLoad(_LoadPlaySeesaw);
    FinishPlay();  // camera following, body dynamic, control back, a later drop may start it again
}

void PlaySeesaw::RestPlayerPos() {
    if (!m_CueDue) return;  // no play waits for it: a replayed state must not move the dinosaur
    m_CueDue = false;
    m_CueCame = true;
    ShowPlayerAt(_EndPos->transform(), kFaceRight);
    RestoreProps();  // the pachycephalosaurus back on its seat
}

bool PlaySeesaw::SeesawStopped() const {
    const Animator* a = m_ScenePlaySeesawAni.get();
    return !a || !a->IsInState(kPlayState) || !a->IsPlaying() || a->normalizedTime() >= 1;
}

void PlaySeesaw::OnPlayEnded() {
    m_CueDue = false;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(PlaySeesaw, HintInteraction) {
    t.Field("_StartPos", &PlaySeesaw::_StartPos);
    t.Field("_EndPos", &PlaySeesaw::_EndPos);
    t.Field("_Button", &PlaySeesaw::_Button);
    t.Field("_PachycephalosaurSp", &PlaySeesaw::_PachycephalosaurSp);
    t.Field("_LoadPlaySeesaw", &PlaySeesaw::_LoadPlaySeesaw);
    t.Method("OnClickButtonEvent", &PlaySeesaw::OnClickButtonEvent);
    t.Method("RestPlayerPos", &PlaySeesaw::RestPlayerPos);
}

}  // namespace dino
