#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

// Pass ends handled in one frame. Only a tiny looping clip under a huge frame gets near it; the
// rest of that frame's time is then dropped rather than spinning.
constexpr int kMaxHops = 100;

std::string Seconds(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(t));
    return buf;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- requests ---------------------------------------------------------------------------------

void Animator::Play(std::string_view name) {
    const AnimatorState* s = FindState(name);
    if (s && s != state_) Start(s, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* s = FindState(name);
    if (!s || !s->clip) return;
    float n = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f;
    n = s->loops() ? n - std::floor(n) : std::min(n, 1.f);
    Start(s, n * s->clip->length);
}

bool Animator::IsPlaying() const {
    return isActiveAndEnabled() && state_ && !finished_;
}

bool Animator::IsInState(std::string_view name) const {
    return state_ && state_->name == name;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    return state_ ? state_->name : kNone;
}

float Animator::normalizedTime() const {
    if (!state_ || !state_->clip) return 0;
    float length = state_->clip->length;
    return static_cast<float>(loops_) + (length > 0 ? time_ / length : 1.f);
}

// ---- life cycle -------------------------------------------------------------------------------

void Animator::OnEnable() {
    if (runtimeAnimatorController != controller_) {
        controller_ = runtimeAnimatorController;
        state_ = nullptr;
        requestedWhileOff_ = false;
    }
    if (!requestedWhileOff_) StartDefault();
    requestedWhileOff_ = false;
    bound_ = false;  // the hierarchy may have changed while the animator was off
    if (auto* m = AnimationModule::Find()) m->Add(*this);
}

void Animator::OnDisable() {
    if (auto* m = AnimationModule::Find()) m->Remove(*this);
}

// The controller field may be set at any time (data files and scripts write it directly).
void Animator::SyncController() {
    if (runtimeAnimatorController == controller_) return;
    controller_ = runtimeAnimatorController;
    state_ = nullptr;
    bindings_.clear();
    boundClip_.reset();
    bound_ = false;
    if (isActiveAndEnabled()) StartDefault();
}

const AnimatorState* Animator::FindState(std::string_view name) {
    SyncController();
    const AnimatorState* s = controller_ ? controller_->Find(name) : nullptr;
    if (!s) {
        std::string who = "Animator on '" + gameObject().path() + "'";
        WarnOnce("state:" + std::string(name),
                 controller_ ? who + ": no state \"" + std::string(name) +
                                   "\" (states: " + controller_->StateNames() + ")"
                             : who + " has no controller to play \"" + std::string(name) + "\" with");
    }
    return s;
}

void Animator::StartDefault() {
    const AnimatorState* d = controller_ ? controller_->defaultState() : nullptr;
    Start(d, 0);
}

void Animator::Start(const AnimatorState* state, float time) {
    state_ = state;
    time_ = time;
    loops_ = 0;
    passStart_ = true;
    finished_ = false;
    bound_ = false;
    ++serial_;
    if (state && !isActiveAndEnabled()) requestedWhileOff_ = true;
}

// ---- playing ----------------------------------------------------------------------------------

void Animator::Evaluate(float dt) {
    if (!isActiveAndEnabled()) return;
    SyncController();
    if (state_ && state_->clip) Advance(dt);
}

void Animator::Advance(float dt) {
    float remaining = std::max(0.f, dt);
    for (int hop = 0; hop < kMaxHops; ++hop) {
        if (finished_ || !state_ || !state_->clip) return;
        float rate = std::max(0.f, speed) * std::max(0.f, state_->speed);
        float target = time_ + remaining * rate;
        if (target < state_->clip->length) {
            if (!FireEvents(time_, target)) return;
            time_ = target;
            WritePose();
            return;
        }
        if (!ReachEnd(remaining, rate)) return;
    }
    WritePose();
}

// The pass ends within this frame: its last events, then a new pass, the next state or the end.
// `remaining` becomes the frame time left after the end. False when there is nothing more to do.
bool Animator::ReachEnd(float& remaining, float rate) {
    const float length = state_->clip->length;
    remaining = rate > 0 ? std::max(0.f, remaining - (length - time_) / rate) : 0.f;
    if (!FireEvents(time_, length)) return false;
    if (state_->loops() && length > 0) {
        time_ = 0;
        ++loops_;
        passStart_ = true;
        return true;
    }
    // The end pose stays on whatever the next clip does not animate.
    time_ = length;
    Ref<Animator> self(this);
    const uint32_t serial = serial_;
    WritePose();
    if (!self || serial_ != serial || !isActiveAndEnabled()) return false;
    if (const AnimatorState* next = controller_ ? controller_->Find(state_->next) : nullptr) {
        Start(next, 0);
        return true;
    }
    finished_ = true;
    return false;
}

// Fires the events in from..to (from itself only at the start of a pass), in time order. Handlers
// may do anything; false when they destroyed or switched off this animator or started another
// state (whose first pose is then written), which ends this frame's playing.
bool Animator::FireEvents(float from, float to) {
    std::shared_ptr<AnimationClip> clip = state_->clip;  // a handler may drop the controller
    const bool fromIncluded = passStart_;
    passStart_ = false;
    const auto& events = clip->events;
    auto it = std::partition_point(events.begin(), events.end(), [&](const AnimationEvent& e) {
        return fromIncluded ? e.time < from : e.time <= from;
    });
    Ref<Animator> self(this);
    const uint32_t serial = serial_;
    for (; it != events.end() && it->time <= to; ++it) {
        Dispatch(*it, *clip);
        if (!self || !isActiveAndEnabled()) return false;
        if (serial_ != serial) return WritePose(), false;
    }
    return true;
}

int Animator::eventCount(std::string_view method) const {
    auto it = eventCounts_.find(method);
    return it == eventCounts_.end() ? 0 : it->second;
}

void Animator::Dispatch(const AnimationEvent& e, const AnimationClip& clip) {
    ++eventCounts_[e.method];
    if (SendMessage(gameObject(), e.method, e.arg) > 0) return;
    WarnOnce("event:" + clip.displayName() + "@" + Seconds(e.time) + ":" + e.method,
             "Animation event " + e.method + " at " + Seconds(e.time) + " s of clip " + clip.displayName() +
                 " has no receiver on '" + gameObject().path() + "'");
}

void Animator::WritePose() {
    if (!state_ || !state_->clip) return;
    if (!bound_ || boundClip_ != state_->clip) Bind();
    // An "active" curve can switch off scripts whose handlers destroy this or play another state.
    Ref<Animator> self(this);
    const uint32_t serial = serial_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        bindings_[i].Write(time_);
        if (!self || serial_ != serial) return;
    }
}

void Animator::Bind() {
    boundClip_ = state_->clip;
    bindings_.clear();
    bindings_.reserve(boundClip_->curves.size());
    for (const AnimationCurve& c : boundClip_->curves) {
        CurveBinding b;
        std::string why;
        if (b.Bind(gameObject(), c, why)) {
            bindings_.push_back(b);
            continue;
        }
        WarnOnce("bind:" + boundClip_->displayName() + ":" + c.path + ":" + c.propertyName,
                 "Animation clip " + boundClip_->displayName() + ": curve " + c.propertyName + " on \"" +
                     c.path + "\" has no target under '" + gameObject().path() + "': " + why);
    }
    bound_ = true;
}

void Animator::WarnOnce(const std::string& key, std::string_view message) {
    if (warned_.insert(key).second) Log::Warning(message);
}

DINO_REGISTER(Animator, Component) {
    t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    t.Field("speed", &Animator::speed);
}

}  // namespace dino
