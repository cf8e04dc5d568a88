/*
 * Runs the dinosaur as a state machine: finger and drag handlers, idle timers and outside scripts
 * write _State and the direction flags, and the physics step turns them into movement, animation,
 * loop sound and part visibility. Handlers therefore mostly set fields and leave the lasting
 * effect to the next FixedUpdate. Because the step repeats its requests while a state lasts, Play
 * and the loop-sound setter must tolerate being asked for the same thing again. Most input and
 * idle paths first check that the control mode is PlayerControl, so an interaction that switches
 * it off can write the state itself. Start has to run first, as it gathers the components and
 * subscribes to the fingers.
 */
#include "player/Player_Controller.h"

#include <array>
#include <string_view>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UICamera.h"
#include "player/PlayerDragObject.h"

namespace dino {

namespace {

// At most one of these three is wanted at a time: whichever a state picks, the code also stops the
// other two.
constexpr const char* kWalkLoop = "dino_walking_loop";    // walking on land
constexpr const char* kSwimLoop = "water_splash_loop";    // swimming
constexpr const char* kFloatLoop = "water_splash_loop2";  // floating still

constexpr float kTapWalkSeconds = 0.5f;              // a finger-up walks on for this long
constexpr float kIdleMin = 4, kIdleMax = 7;          // seconds between random idles
constexpr float kDragIdleMin = 2, kDragIdleMax = 4;  // seconds between drag idles
constexpr float kLandSoundSkip = 0.8f;               // "jump_land" starts this far in: only its thump

// May be null, so each caller checks it and stays silent without a manager.
MgrAudio* Audio() {
    return App::MgrAudio();
}

void PlayOnce(std::string_view clip) {
    if (MgrAudio* a = Audio()) a->Play(clip, false, 1, 1);
}

// The integer range excludes its upper end, so three names give an index of 0, 1 or 2. The array
// must not be empty. The view stays valid after the return because the names are string literals.
template <size_t N>
std::string_view AnyOf(const std::array<const char*, N>& names) {
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}

// Null when the child is missing or has no sprite renderer. The parts are optional, and the code
// that uses them skips empty references.
SpriteRenderer* ChildSprite(const SceneObject& o, std::string_view name) {
    const SceneObject* c = o.FindChild(name);
    return c ? c->GetComponent<SpriteRenderer>() : nullptr;
}

void SetOrder(const Ref<SpriteRenderer>& r, int order) {
    if (SpriteRenderer* s = r.get()) s->sortingOrder = order;
}

// Euler z as a signed angle, -180 to 180.
float SignedZ(const Transform& t) {
    // For example 350 becomes -10 and 90 stays 90, so a tilt can be compared with a limit on
    // either side of zero.
    const float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

}  // namespace

// ---- start ------------------------------------------------------------------------------------

void Player_Controller::Start() {
    m_Transform = &transform();
    // An animator assigned in the scene wins; the one on this object is only the fallback.
    if (!_PlayerAnimator) _PlayerAnimator = gameObject().GetComponent<Animator>();
    // May stay empty: the drag handlers then treat the dinosaur as movable.
    m_UIDragObject = gameObject().GetComponent<PlayerDragObject>();
    CacheParts();
    if (RigidBody2D* rb = Rigidbody()) rb->setCenterOfMass(_CenterOfMass);

    // Facing right while stopped moves nothing, because the flags are read only in the Walk state.
    _Left = false;
    _Right = true;
    _State = State::Stop;
    _IdleState = IdleState::LandIdle;
    _WalkState = WalkState::LandWalk;

    // The timers call through a handle: they outlive this script if it alone is destroyed.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_Controller> self(this);
        // The two timers run regardless of state. RandomIdle and RandomDragIdle test on each call
        // whether the moment suits them, and otherwise that turn simply passes.
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->RandomIdle();
            },
            kIdleMin, kIdleMax);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->RandomDragIdle();
            },
            kDragIdleMin, kDragIdleMax);
    }
    SubscribeFingers();
}

void Player_Controller::SubscribeFingers() {
    GestureRecognizer* g = GestureRecognizer::instance();
    if (!g) {
        Log::Warning("Player_Controller: no gesture recognizer, so taps beside the dinosaur do nothing");
        return;
    }
    g->onFingerDown.Add(*this, [this](int, Vector2 p) { OnFingerDown(p); });
    g->onFingerUp.Add(*this, [this](int, Vector2 p) { OnFingerUp(p); });
}

Player_Controller* Player_Controller::Find() {
    SceneObject* o = SceneObject::FindWithTag("Player");
    return o ? o->GetComponent<Player_Controller>() : nullptr;
}

// Looked up on each call and not cached, so the result must be checked for null every time.
RigidBody2D* Player_Controller::Rigidbody() const {
    return gameObject().GetComponent<RigidBody2D>();
}

bool Player_Controller::CollidersTrigger() const {
    const Collider2D* first = gameObject().GetComponent<Collider2D>();
    return first && first->isTrigger();
}

void Player_Controller::SetCollidersTrigger(bool isTrigger) {
    const std::vector<Collider2D*> colliders = gameObject().GetComponents<Collider2D>();
    // Colliders after the third keep their own trigger setting, whichever way the others are
    // switched.
    for (size_t i = 0; i < colliders.size() && i < 3; ++i) colliders[i]->setIsTrigger(isTrigger);
}

// ---- the physics step -------------------------------------------------------------------------

void Player_Controller::FixedUpdate() {
    // The state acts before the lock is applied, so the step that first sees _Disable still
    // carries out the old state, and a walk ends from the next step on.
    StateStep();
    if (_Disable) {
        // DragEnd survives the lock, so HeldOrJustDropped stays true for a dropped dinosaur until
        // something else, such as a landing, changes the state.
        if (_State != State::DragEnd) _State = State::Stop;
        _Left = false;
        _Right = false;
    }
}

void Player_Controller::StateStep() {
    // Runs every physics step. Repeated requests cost little: Play does not restart a state that
    // is already playing, and _PlayerAudio returns at once for a value it has recorded.
    switch (_State) {
        case State::None:
            ShowSpriter(true);
            break;
        case State::Stop:
            _PlayerAudio(PlayerAudio::Stop);
            // Only the floating pose is requested here. On land no animation is asked for, because
            // a repeated "Idle" would cut off the blink, yawn or call that RandomIdle and OnClick
            // start while the state remains Stop.
            if (_IdleState == IdleState::SwimIdle) {
                Play(_isDive ? "Swim02" : "Swim");
                ShowSpriter(true);
            } else {
                ShowSpriter(false);
            }
            break;
        // No animation is requested: OnDragStart has begun "Drag", and asking again each step
        // would override the random drag idles.
        case State::Drag:
            _PlayerAudio(PlayerAudio::Drag);
            ShowSpriter(false);
            break;
        case State::DragEnd:
            _PlayerAudio(PlayerAudio::DragEnd);
            Play("DragIdle01");
            ShowSpriter(false);
            break;
        case State::Walk:
            WalkStep();
            break;
        // Dive leaves the recorded loop sound alone, so whatever was playing before continues
        // unless a clip or another script changes it.
        case State::Dive:
            Play("Dive");
            ShowSpriter(false);
            break;
        // The separate head and leg sprites keep the visibility of the previous state, so the
        // surprise works on land and in water.
        case State::Surprised:
            _PlayerAudio(PlayerAudio::Suprise);
            Play("Surprised");
            break;
        case State::Fall:
            Play("Fall");
            break;
        // Pose, sound and parts stay as they were.
        case State::FallDown:
            break;
    }
}

void Player_Controller::WalkStep() {
    // At speed 2 and a fixed step of 0.02 seconds this is 0.04 world units.
    const float step = _PlayerMoveSpeed * Time::fixedDeltaTime();
    bool moved = false;
    // Right wins if both flags are set, so a caller that wants a walk to the left must clear
    // _Right too.
    if (_Right) {
        transform().setLocalScale({1, 1, 1});
        transform().Translate({step, 0, 0});
        moved = true;
    } else if (_Left) {
        // Leaving the method here, not just the branch, also skips the footsteps below.
        if (_LimitMove) return;  // a limit area: no move, no state, no sound
        transform().setLocalScale({-1, 1, 1});
        transform().Translate({-step, 0, 0});
        moved = true;
    }
    if (moved) {
        const bool swimming = _WalkState == WalkState::SwimWalk;
        Play(swimming ? "Swim" : "LandWalk");
        ShowSpriter(swimming);
    }
    // Also with neither flag: interactions park the dinosaur in Walk and it keeps its footsteps.
    _PlayerAudio(PlayerAudio::Walk);
    // Needed beside the setter, which ignores a repeated Walk. When _WalkState changes from land
    // to water in mid-walk, m_PlayerAudio is already Walk, and this call is what swaps the
    // footsteps for the splashing. It also restarts a loop that something else stopped.
    PlayerWalkAudio();
}

// ---- walking by finger --------------------------------------------------------------------------

bool Player_Controller::FingerOnPropOrSelf() const {
    // Brings the touch camera up to date first; otherwise the hovered object could still be the
    // one from before this touch.
    UICamera::ProcessPendingInput();
    const SceneObject* o = UICamera::hoveredObject();
    return o && (o->CompareTag("Prop") || o->CompareTag("Player"));
}

// Touches on a prop or on the dinosaur are left to their own handlers. Only Walk and Stop may turn
// into a walk, so a tap cannot interrupt a drag, a fall or a dive.
void Player_Controller::OnFingerDown(Vector2 screenPos) {
    if (_Disable || _ControlMode != ControlMode::PlayerControl) return;
    if (FingerOnPropOrSelf()) return;
    if (_State != State::Walk && _State != State::Stop) return;
    // Without this, a finger lifted at 0 s and put down again at 0.3 s would have its new walk
    // ended at 0.5 s by the old wait.
    StopAllSequences();  // a pending end of a tap walk
    const Camera* cam = Camera::main();
    // The comparison is made in screen pixels, so the world position is projected first. With no
    // main camera both sides are equal, and the walk goes right, as it does for a tap exactly on
    // the centre.
    const float own = cam ? cam->WorldToScreenPoint(transform().position()).x : screenPos.x;
    _Left = screenPos.x < own;
    _Right = !_Left;
    _State = State::Walk;
}

void Player_Controller::OnFingerUp(Vector2) {
    if (_Disable || _ControlMode != ControlMode::PlayerControl || !_CanControl || _State != State::Walk)
        return;
    // The walk goes on during the wait, which makes even a very short tap produce a visible few
    // steps: about one world unit at speed 2.
    StartSequence(IE_EndWalk());
}

Co Player_Controller::IE_EndWalk() {
    co_await WaitSeconds(kTapWalkSeconds);
    // Checked again after the wait, because an interaction may have taken control or the state may
    // have changed meanwhile; stopping then would overwrite their work.
    if (_ControlMode == ControlMode::PlayerControl && _State == State::Walk) {
        Play("Idle");
        _State = State::Stop;
    }
}

// ---- touches on the dinosaur ------------------------------------------------------------------

void Player_Controller::OnClick() {
    // Only a dinosaur standing on land answers. The state stays Stop, which asks for no animation
    // on land, so the call can play to its end.
    if (_ControlMode != ControlMode::PlayerControl || _Disable || _State != State::Stop ||
        _IdleState == IdleState::SwimIdle || _WalkState == WalkState::SwimWalk)
        return;
    Player_EnAudio();
    Play("Player_MouthCall");
}

void Player_Controller::OnDragStart() {
    // _Move is the pin that interactions use; a missing drag object counts as free to move.
    const bool movable = !m_UIDragObject || m_UIDragObject->_Move;
    if (_ControlMode != ControlMode::PlayerControl || !movable) return;
    ChangePlayerSprierLayer(kHeldLayer);
    _State = State::Drag;
    Play("Drag");
}

// Sets the state again on each drag report, so anything that changed it during the hold is
// overruled while the finger keeps moving.
void Player_Controller::OnDrag(Vector2) {
    const bool movable = !m_UIDragObject || m_UIDragObject->_Move;
    if (_ControlMode == ControlMode::PlayerControl && movable) _State = State::Drag;
}

// Unlike the start, this does not look at _Move: a dinosaur pinned in mid-hold must still be let
// go. Under system control the state is left to the interaction.
void Player_Controller::OnDragEnd() {
    if (_ControlMode != ControlMode::PlayerControl) return;
    StopAllSequences();
    _State = State::DragEnd;
    ChangePlayerSprierLayer(kHeldLayer);
}

// ---- idles ------------------------------------------------------------------------------------

void Player_Controller::RandomIdle() {
    // Swimming is excluded because the floating pose is requested every step and would replace the
    // idle at once.
    if (_Disable || _State != State::Stop || _IdleState != IdleState::LandIdle ||
        _ControlMode != ControlMode::PlayerControl)
        return;
    PlayerIdle(Random::Range(0, 5));
}

// No guards here: the draw is played whatever the state. PlayerIdle_WagTail supplies the voice for
// the mouth call of draw 4, while the tail wag of draw 1 has a clip of its own.
void Player_Controller::PlayerIdle(int draw) {
    switch (draw) {
        case 0:
            Play("Player_BlinkEye");
            break;
        case 1:
            Play("Player_WagTail");
            PlayOnce("m_aha_2");
            break;
        case 3:
            Play("Player_Yawning");
            PlayerIdle_Yawning();
            break;
        case 4:
            Play("Player_MouthCall");
            PlayerIdle_WagTail();
            break;
        default:  // 2: a quiet moment
            break;
    }
}

void Player_Controller::RandomDragIdle() {
    if (_State != State::Drag || _ControlMode != ControlMode::PlayerControl) return;
    // Gives 2, 3 or 4; "DragIdle01" is left out because the DragEnd state uses it.
    PlayerDragIdle(Random::Range(2, 5));
}

void Player_Controller::PlayerDragIdle(int n) {
    // Draw 3 moves without a voice. The name is built with a fixed zero, so 3 becomes "DragIdle03"
    // and n has to be a single digit.
    if (n == 2 || n == 4) Player_EnAudio();
    Play("DragIdle0" + std::to_string(n));
}

// ---- looping sounds ---------------------------------------------------------------------------

void Player_Controller::StopLoops() {
    MgrAudio* a = Audio();
    if (!a) return;
    for (const char* clip : {kWalkLoop, kSwimLoop, kFloatLoop}) a->Stop(clip);
}

// A value is recorded only once its loop has been started here: while a loop someone else started
// still plays, the same value comes again next step and repeats only the stops.
void Player_Controller::_PlayerAudio(PlayerAudio value) {
    if (value == m_PlayerAudio) return;
    MgrAudio* a = Audio();
    // Returns before recording the value, so the request is made again on later steps until a
    // manager exists.
    if (!a) return;
    switch (value) {
        case PlayerAudio::Stop:
            a->Stop(kSwimLoop);
            if (_IdleState == IdleState::SwimIdle) {
                a->Stop(kWalkLoop);
                if (a->IsPlaying(kFloatLoop)) return;
                a->Play(kFloatLoop, true, 1, 1);
            } else {
                a->Stop(kFloatLoop);
                a->Stop(kWalkLoop);
            }
            break;
        case PlayerAudio::Walk: {
            const bool swim = _WalkState == WalkState::SwimWalk;
            const char* wanted = swim ? kSwimLoop : kWalkLoop;
            const bool wasPlaying = a->IsPlaying(wanted);
            // Only the other two loops are stopped; stopping the wanted one as well would make it
            // start over audibly.
            a->Stop(swim ? kWalkLoop : kSwimLoop);
            a->Stop(kFloatLoop);
            if (wasPlaying) return;
            a->Play(wanted, true, 1, 1);
            break;
        }
        // Recording the value below makes the exclamation sound once per surprise, although the
        // state asks for it on every step. It can sound again only after another value has been
        // recorded in between.
        case PlayerAudio::Suprise:
            StopLoops();
            PlayerSupriseAudio();
            break;
        case PlayerAudio::None:
        case PlayerAudio::Drag:
        case PlayerAudio::DragEnd:
            StopLoops();
            break;
    }
    m_PlayerAudio = value;
}

// Looks at what is really playing and not at m_PlayerAudio, so it can be called at any time and
// starts the loop only when it is silent.
void Player_Controller::PlayerWalkAudio() {
    MgrAudio* a = Audio();
    if (!a) return;
    const bool swim = _WalkState == WalkState::SwimWalk;
    const char* wanted = swim ? kSwimLoop : kWalkLoop;
    if (!a->IsPlaying(wanted)) a->Play(wanted, true, 1, 1);
    a->Stop(swim ? kWalkLoop : kSwimLoop);
    a->Stop(kFloatLoop);
}

// ---- sprites and states -----------------------------------------------------------------------

void Player_Controller::ChangePlayerSprierLayer(int spriterLayer) {
    // With layer 200 the head and front leg get 201, the body 200, the hind leg and tail 199 and
    // the far-side legs 198. Callers choosing layers for other sprites should allow for this span
    // of four.
    SetOrder(m_PlayerSp, spriterLayer);
    SetOrder(_FrontLegSp, spriterLayer + 1);
    SetOrder(_HindLegSp, spriterLayer - 1);
    SetOrder(_HeadSp, spriterLayer + 1);
    SetOrder(m_TailSp, spriterLayer - 1);
    SetOrder(m_FarFrontLegSp, spriterLayer - 2);
    SetOrder(m_FarHindLegSp, spriterLayer - 2);
}

void Player_Controller::ShowSpriter(bool isShow) {
    // Stored before the hidden check, so a request made while the figure is hidden is not lost and
    // ShowFigure can apply it later.
    m_SpriterShown = isShow;
    if (!m_FigureShown) return;
    for (const Ref<SpriteRenderer>* r : {&_FrontLegSp, &_HindLegSp, &_HeadSp})
        if (SpriteRenderer* s = r->get()) s->setEnabled(isShow);
}

// The front leg, hind leg and head are not searched for: they come from registered fields.
void Player_Controller::CacheParts() {
    m_PlayerSp = gameObject().GetComponent<SpriteRenderer>();
    m_TailSp = ChildSprite(gameObject(), "Tail");
    m_FarFrontLegSp = ChildSprite(gameObject(), "FarFrontLeg");
    m_FarHindLegSp = ChildSprite(gameObject(), "FarHindLeg");
}

void Player_Controller::ShowFigure(bool show) {
    if (!m_PlayerSp) CacheParts();  // also before the controller's own start (a level's entry script)
    m_FigureShown = show;
    for (const Ref<SpriteRenderer>* r : {&m_PlayerSp, &m_TailSp, &m_FarFrontLegSp, &m_FarHindLegSp})
        if (SpriteRenderer* s = r->get()) s->setEnabled(show);
    // Showing the figure does not force these on. They return only if the latest ShowSpriter
    // request wanted them, so a dinosaur on land does not reappear with its water parts.
    for (const Ref<SpriteRenderer>* r : {&_FrontLegSp, &_HindLegSp, &_HeadSp})
        if (SpriteRenderer* s = r->get()) s->setEnabled(show && m_SpriterShown);
}

// Repeated every frame while hidden, since a clip may enable a part again at any time.
// m_SpriterShown is not touched, so the wish of the current state survives.
void Player_Controller::LateUpdate() {
    if (m_FigureShown) return;
    for (const Ref<SpriteRenderer>* r :
         {&m_PlayerSp, &m_TailSp, &m_FarFrontLegSp, &m_FarHindLegSp, &_FrontLegSp, &_HindLegSp, &_HeadSp})
        if (SpriteRenderer* s = r->get()) s->setEnabled(false);
}

// Does not reset _Disable, _CanControl or the drag object's _Move; an interaction that changed
// those has to restore them itself.
void Player_Controller::GiveControlBack() {
    _ControlMode = ControlMode::PlayerControl;
    _State = State::Stop;
    Play("Idle");
    _Left = false;
    _Right = false;
}

void Player_Controller::Play(const std::string& state) {
    // Without an animator the request is dropped silently, and the state logic carries on.
    if (Animator* a = _PlayerAnimator.get()) a->Play(state);
}

// ---- sound cues -------------------------------------------------------------------------------

void Player_Controller::Player_EnAudio() {
    static constexpr std::array<const char*, 3> kClips{"en_1", "en_3", "en_4"};
    PlayOnce(AnyOf(kClips));
}

void Player_Controller::PlayerSupriseAudio() {
    static constexpr std::array<const char*, 3> kClips{"a01", "a02", "a03"};
    if (MgrAudio* a = Audio()) a->MultPlay(AnyOf(kClips), 1, 1);
}

void Player_Controller::PlayerIdle_WagTail() {
    static constexpr std::array<const char*, 2> kClips{"heheng_1", "heheng_2"};
    PlayOnce(AnyOf(kClips));
}

void Player_Controller::PlayerIdle_Yawning() {
    static constexpr std::array<const char*, 3> kClips{"haqian_1", "haqian_2", "haqian_3"};
    PlayOnce(AnyOf(kClips));
}

void Player_Controller::PlayerFallAudio() {
    PlayOnce("m_aha_6");
}

void Player_Controller::PlayerSupriseLandAudio() {
    MgrAudio* a = Audio();
    if (!a) return;
    // The source exists only if the clip really started, so the skip is applied after Play and
    // only to a non-null result.
    if (AudioSource* s = a->Play("jump_land", false, 1, 1)) s->setTime(kLandSoundSkip);
}

// Loops until someone stops it by name; nothing in this class does.
void Player_Controller::DivingAudio() {
    if (MgrAudio* a = Audio()) a->Play("diving_loop", true, 1, 1);
}

// A stored angle of 290 reads as -70 and is set to -60, while 45 is left alone. Correcting also
// zeroes the x and y angles; within the limits nothing is written.
void Player_Controller::CorrectionRotate() {
    Transform& t = transform();
    const float z = SignedZ(t);
    if (z > kMaxTilt)
        t.setLocalEulerAngles({0, 0, kMaxTilt});
    else if (z < -kMaxTilt)
        t.setLocalEulerAngles({0, 0, -kMaxTilt});
}

// The string is the lookup key and the pointer is its target, so a C++ member may be renamed
// freely as long as its string stays the same.
DINO_REGISTER(Player_Controller, Script) {
    using P = Player_Controller;
    t.Field("m_PlayerAudio", &P::m_PlayerAudio);
    t.Field("_FrontLegSp", &P::_FrontLegSp);
    t.Field("_HindLegSp", &P::_HindLegSp);
    t.Field("_HeadSp", &P::_HeadSp);
    t.Field("_CenterOfMass", &P::_CenterOfMass);
    t.Field("_State", &P::_State);
    t.Field("_IdleState", &P::_IdleState);
    t.Field("_WalkState", &P::_WalkState);
    t.Field("_ControlMode", &P::_ControlMode);
    t.Field("_PlayerMoveSpeed", &P::_PlayerMoveSpeed);
    t.Field("_PlayerAnimator", &P::_PlayerAnimator);
    t.Field("_Left", &P::_Left);
    t.Field("_Right", &P::_Right);
    t.Field("_CanControl", &P::_CanControl);
    t.Field("_isDive", &P::_isDive);
    t.Field("_Disable", &P::_Disable);
    t.Field("_LimitMove", &P::_LimitMove);
    t.Field("m_Transform", &P::m_Transform);
    t.Field("m_PlayerSp", &P::m_PlayerSp);
    t.Field("m_UIDragObject", &P::m_UIDragObject);
    // The touch handlers keep their own guards when called by name, so a call under system control
    // does nothing.
    t.Method("OnClick", &P::OnClick);
    t.Method("OnDragStart", &P::OnDragStart);
    t.Method("OnDragEnd", &P::OnDragEnd);
    t.Method("ChangePlayerSprierLayer", &P::ChangePlayerSprierLayer);
    t.Method("GiveControlBack", &P::GiveControlBack);
    t.Method("Play", &P::Play);
    t.Method("Player_EnAudio", &P::Player_EnAudio);
    t.Method("PlayerSupriseAudio", &P::PlayerSupriseAudio);
    t.Method("PlayerIdle_WagTail", &P::PlayerIdle_WagTail);
    t.Method("PlayerIdle_Yawning", &P::PlayerIdle_Yawning);
    t.Method("PlayerWalkAudio", &P::PlayerWalkAudio);
    t.Method("PlayerFallAudio", &P::PlayerFallAudio);
    t.Method("PlayerSupriseLandAudio", &P::PlayerSupriseLandAudio);
    t.Method("DivingAudio", &P::DivingAudio);
    t.Method("CorrectionRotate", &P::CorrectionRotate);
    // Called by name, these two skip the checks that RandomIdle and RandomDragIdle make, so the
    // caller decides whether the moment is right and passes the draw itself.
    t.Method("PlayerIdle", &P::PlayerIdle);
    t.Method("PlayerDragIdle", &P::PlayerDragIdle);
}

}  // namespace dino
