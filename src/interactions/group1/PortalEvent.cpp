/*
 * Runs trips between two linked entrances as one coroutine, IE_Trip, which serves both directions
 * by swapping the entrance, portal original and copy slot it uses. Init first completes the lower
 * end, then adds one hint per arrow, whose callback starts the trip. A trip walks the dinosaur in,
 * swaps it for an animated copy, moves the camera and the hidden dinosaur across, plays a second
 * copy at the exit and shows the dinosaur there. The copies' cleanup is queued before the first
 * one is made, so a trip cut short still clears them.
 */
#include "interactions/group1/PortalEvent.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/group1/PortalEnd.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"

namespace dino {

namespace {
// The portal animation's states (assets/anim/portal.json, template Prefabs/portal_load).
constexpr const char* kEnterState = "Player_EnterPortal";
constexpr const char* kExitState = "Player_ExitProtal";
// Hint order in AddHint.
constexpr size_t kUpHint = 0;
constexpr size_t kDownHint = 1;

void Play(const char* clip) {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay(clip, 1, 1);
}

// Only the side an entrance faces: an entrance drawn bigger or squeezed must not resize the dinosaur.
float FacingOf(const Transform& entrance) {
    // The scale's sign alone decides: an x scale of -1.5 gives kFaceLeft, 0.8 gives kFaceRight,
    // and zero counts as right.
    return entrance.localScale().x < 0 ? InteractionEvent::kFaceLeft : InteractionEvent::kFaceRight;
}
}  // namespace

void PortalEvent::Init() {
    if (!InitInteraction()) return;
    // Must come before the hints, which dereference _ArrowDown; when it fails, neither arrow gets
    // a hint.
    if (!FindLowerEnd()) return;
    // Hint() looks these up by position, so this call order has to match kUpHint and kDownHint or
    // a trip would hide the wrong arrow.
    HintButton& up = AddHint(*_ArrowUp, {.startArea = _UpEnter.get(), .dropNeedsEnabled = true},
                             [this] { OnClickUpButtonEvent(); });
    HintButton& down = AddHint(*_ArrowDown, {.startArea = _DownEnter.get(), .dropNeedsEnabled = true},
                               [this] { OnClickDownButtonEvent(); });
    m_ArrowUp = up.collider();
    m_ArrowDown = down.collider();
}

// The lower end is another room's: set by the scene, or the level's one PortalEnd.
bool PortalEvent::FindLowerEnd() {
    if (!_DownEnter || !_ArrowDown || !_DownPortalPr) {
        if (PortalEnd* end = FindObjectOfType<PortalEnd>(true)) {
            // Filled one by one, so a scene may set just _ArrowDown and still take the other two
            // from the PortalEnd.
            if (!_DownEnter) _DownEnter = end->_Enter;
            if (!_ArrowDown) _ArrowDown = end->_Arrow;
            if (!_DownPortalPr) _DownPortalPr = end->_PortalPr;
        }
    }
    if (_DownEnter && _ArrowDown && _DownPortalPr) return true;
    Log::Error(gameObject().path() +
               ": the portal's lower end is missing (set _DownEnter, _ArrowDown and _DownPortalPr, or "
               "place a room with a complete PortalEnd); the portal stays idle");
    return false;
}

void PortalEvent::OnClickUpButtonEvent() {
    StartSequence(IE_Trip(ProtalMode::Up));
}

void PortalEvent::OnClickDownButtonEvent() {
    StartSequence(IE_Trip(ProtalMode::Down));
}

Ref<SceneObject> PortalEvent::MakePortal(const SceneObject& original, SceneObject& entrance,
                                         const char* state, Ref<Animator>& animator) {
    SceneObject* copy = Instantiate(original, &entrance);
    // The copy is a child of the entrance, so a zero local position puts it exactly on it.
    copy->transform().setLocalPosition({0, 0, 0});
    copy->SetActive(true);
    animator = copy->GetComponent<Animator>();
    if (animator)
        animator->Play(state);
    else
        Log::Warning(gameObject().path() + ": the portal animation " + original.path() +
                     " has no Animator; the trip goes on without it");
    // The copy is returned with or without an Animator; without one just the state is not played.
    return copy;
}

void PortalEvent::DestroyPortals() {
    // Either handle may be empty, as a trip can stop before its second copy exists.
    if (m_Up) Destroy(m_Up.get());
    if (m_Down) Destroy(m_Down.get());
    m_Up = m_Down = nullptr;
}

Co PortalEvent::IE_Trip(ProtalMode mode) {
    m_ProtalMode = mode;
    const bool up = mode == ProtalMode::Up;
    Hint(up ? kUpHint : kDownHint).Hide();
    SceneObject& enter = up ? *_UpEnter : *_DownEnter;
    SceneObject& exit = up ? *_DownEnter : *_UpEnter;
    // Going in at the upper end faces left; at the lower end, _IsLeftProtal set means right and
    // clear means left.
    const float enterFacing = up || !_IsLeftProtal ? kFaceLeft : kFaceRight;
    // The kit's walk sets both direction flags, so the dinosaur never keeps walking the other way.
    const bool arrived = co_await WalkTo(enter.transform(), enterFacing);
    if (!arrived) co_return;
    SetCameraFollow(false);
    UntilDone([this] { DestroyPortals(); });  // also when the play is cut short

    // The waits run one after another, so they add up from the arrival: entering copy at 0.1 s,
    // hum at 0.5, glide at 0.9, exiting copy at 1.3, dinosaur shown at 2.1, control back at 2.3.
    co_await WaitSeconds(kEnterDelay);
    (up ? m_Up : m_Down) = MakePortal(up ? *_UpPortalPr : *_DownPortalPr, enter, kEnterState,
                                      up ? m_UpEnterPortal : m_DownEnterPortal);
    Play("jump");
    HidePlayer();

    co_await WaitSeconds(kSoundDelay);
    Play("protal_1");

    co_await WaitSeconds(kTravelDelay);
    // Both glides, 0.2 s and 0.4 s, fit into the 0.4 s of kExitDelay, so the camera has its time
    // to arrive before the exiting copy appears.
    GlideCamera(exit.transform().position(), up ? kGlideUp : kGlideDown);
    // The dinosaur is still hidden here; ShowPlayerAt brings it into view 1.2 s later, once the
    // copy has played its way out.
    PlacePlayer(exit.transform(), FacingOf(exit.transform()));

    co_await WaitSeconds(kExitDelay);
    (up ? m_Down : m_Up) = MakePortal(up ? *_DownPortalPr : *_UpPortalPr, exit, kExitState,
                                      up ? m_DownEnterPortal : m_UpEnterPortal);
    Play("protal_2");
    Play("jump_land");

    co_await WaitSeconds(kShowDelay);
    ShowPlayerAt(exit.transform(), FacingOf(exit.transform()));

    co_await WaitSeconds(kHandBackDelay);
    FinishPlay();  // the copies destroyed, camera following, control back, a drop may start it again
}

DINO_REGISTER(PortalEvent, HintInteraction) {
    t.Field("_UpEnter", &PortalEvent::_UpEnter);
    t.Field("_DownEnter", &PortalEvent::_DownEnter);
    t.Field("_ArrowUp", &PortalEvent::_ArrowUp);
    t.Field("_ArrowDown", &PortalEvent::_ArrowDown);
    t.Field("_UpPortalPr", &PortalEvent::_UpPortalPr);
    t.Field("_DownPortalPr", &PortalEvent::_DownPortalPr);
    t.Field("_IsLeftProtal", &PortalEvent::_IsLeftProtal);
    t.Method("OnClickUpButtonEvent", &PortalEvent::OnClickUpButtonEvent);
    t.Method("OnClickDownButtonEvent", &PortalEvent::OnClickDownButtonEvent);
}

}  // namespace dino
