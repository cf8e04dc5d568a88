#include "interactions/group1/PlaySlideEvent.h"

#include "interactions/group1/LeavesEvent.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/TerrainMesh.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
// The load objects' states (assets/anim/player_playslideup.json, player_playslidedown.json) and
// the room's own animators' (assets/anim/slide_grass.json, slide_flowers.json).
constexpr const char* kUpState = "Player_PlaySlideUp";
constexpr const char* kDownState = "Player_PlaySlideDown";
constexpr const char* kGrassSwing = "Grass_Swing";
constexpr const char* kGrassIdle = "Grass_Idle";
constexpr const char* kFlowerDown = "Flower_Down";
constexpr const char* kFlowerIdle = "Idle";
}  // namespace

void PlaySlideEvent::Init() {
    if (!InitInteraction()) return;
    m_Mask = _Mask->GetComponent<TerrainMesh>();
    if (!m_Mask)
        Log::Warning("PlaySlideEvent on '" + gameObject().path() + "': '" + _Mask->path() +
                     "' has no TerrainMesh; the hill's front will not fade");
    m_LeavesEvent = _Leaves->GetComponent<LeavesEvent>();
    if (!m_LeavesEvent)
        Log::Warning("PlaySlideEvent on '" + gameObject().path() + "': '" + _Leaves->path() +
                     "' has no LeavesEvent; the leaves will not flap");
    // Hint 0 is the upper start's, hint 1 the lower start's.
    AddHint(*_ButtonUp, {.startArea = _StartPos.get()}, [this] { OnClickUpButtonEvent(); });
    AddHint(*_ButtonDown, {.startArea = _DownStartPos.get()}, [this] { OnClickDownButtonEvent(); });
}

void PlaySlideEvent::OnClickUpButtonEvent() {
    StartSequence(IE_PlaySlide(true));
}

void PlaySlideEvent::OnClickDownButtonEvent() {
    StartSequence(IE_PlaySlide(false));
}

Co PlaySlideEvent::IE_PlaySlide(bool up) {
    m_IsUp = up;
    Hint(up ? 0 : 1).Hide();
    const float facing = up ? kFaceRight : kFaceLeft;  // toward the slide from either start
    const bool arrived = co_await WalkTo((up ? _StartPos : _DownStartPos)->transform(), facing);
    if (!arrived) co_return;
    SetPlayerKinematic(true);
    m_OpenHide = true;
    m_OpenShow = false;
    // A ride that gives up must not leave the hill's front see-through.
    UntilDone([this] {
        m_OpenHide = false;
        m_OpenShow = true;
    });
    if (!up) {
        _Leaves->SetActive(true);  // stays out until an up ride ends
        if (m_LeavesEvent) m_LeavesEvent->OpenLeavesAni();
    }

    co_await WaitSeconds(kLoadDelaySeconds);
    if (up) {
        Ref<SceneObject> load = co_await CreateLoad(_PlaySlideUp.get(), "player_playslideup_load");
        _PlaySlidLoad = load;
    } else {
        Ref<SceneObject> load = co_await CreateLoad(_PlaySlideDown.get(), "player_playslidedown_load");
        _PlaySlidLoad = load;
    }
    if (!_PlaySlidLoad) co_return;
    if (up) {
        m_LoadPlaySlideUpAni = StartLoad(*_PlaySlidLoad, kUpState);
        _FlowersAni->Play(kFlowerDown);
        UntilDone([this] { _FlowersAni->Play(kFlowerIdle); });
    } else {
        m_LoadPlaySlideDownAni = StartLoad(*_PlaySlidLoad, kDownState);
        _GrassAni->Play(kGrassSwing);
        UntilDone([this] { _GrassAni->Play(kGrassIdle); });
    }
    HidePlayer();
    FollowInstead(RideFocus(*_PlaySlidLoad));  // following stays on, on the double

    co_await WaitSeconds(up ? kUpRideSeconds : kDownRideSeconds);
    if (up) _Leaves->SetActive(false);
    m_OpenHide = false;
    m_OpenShow = true;
    ShowPlayerAt((up ? _EndPos : _StartPos)->transform(), facing);
    ReleaseLoad(_PlaySlidLoad);
    FinishPlay();  // the flowers or grass back to rest, the camera on the dinosaur, control back
}

// Each physics step: the fade out first, then the fade in; each change rebuilds the mesh. A fade
// ends only itself: a fade in is never dropped by a fade out that happens to end on the same step.
void PlaySlideEvent::StepMask() {
    if (!m_Mask) {
        m_OpenHide = m_OpenShow = false;
        return;
    }
    const float step = kMaskRate * Time::fixedDeltaTime();
    if (m_OpenHide) {
        float a = m_Mask->vertexColor.a - step;
        if (a < kMaskFloor) {
            a = kMaskRide;
            m_OpenHide = false;
        }
        SetMaskAlpha(a);
    }
    if (m_OpenShow) {
        float a = m_Mask->vertexColor.a + step;
        if (a > 1) {
            a = 1;
            m_OpenShow = false;
        }
        SetMaskAlpha(a);
    }
}

void PlaySlideEvent::SetMaskAlpha(float alpha) {
    m_Mask->vertexColor.a = alpha;
    m_Mask->Build();
}

Transform& PlaySlideEvent::RideFocus(SceneObject& load) {
    SceneObject* dino = load.FindChild("Dino");
    if (SceneObject* roll = load.FindChild("Roll"); !dino && roll) dino = roll->FindChild("Dino");
    return dino ? dino->transform() : load.transform();
}

DINO_REGISTER(PlaySlideEvent, HintInteraction) {
    t.Field("_ButtonUp", &PlaySlideEvent::_ButtonUp);
    t.Field("_ButtonDown", &PlaySlideEvent::_ButtonDown);
    t.Field("_PlaySlideUp", &PlaySlideEvent::_PlaySlideUp);
    t.Field("_PlaySlideDown", &PlaySlideEvent::_PlaySlideDown);
    t.Field("_Mask", &PlaySlideEvent::_Mask);
    t.Field("_GrassAni", &PlaySlideEvent::_GrassAni);
    t.Field("_Leaves", &PlaySlideEvent::_Leaves);
    t.Field("_FlowersAni", &PlaySlideEvent::_FlowersAni);
    t.Field("_StartPos", &PlaySlideEvent::_StartPos);
    t.Field("_DownStartPos", &PlaySlideEvent::_DownStartPos);
    t.Field("_EndPos", &PlaySlideEvent::_EndPos);
    t.Field("_PlaySlidLoad", &PlaySlideEvent::_PlaySlidLoad);
    t.Field("m_IsUp", &PlaySlideEvent::m_IsUp);
    t.Field("m_OpenHide", &PlaySlideEvent::m_OpenHide);
    t.Field("m_OpenShow", &PlaySlideEvent::m_OpenShow);
    t.Method("OnClickUpButtonEvent", &PlaySlideEvent::OnClickUpButtonEvent);
    t.Method("OnClickDownButtonEvent", &PlaySlideEvent::OnClickDownButtonEvent);
}

}  // namespace dino
