/*
 * Turns each frame's finger reports into press, drag and click hooks on the scripts of the object
 * a finger landed on. Every finger has a record in touches_: Land creates it, Move updates it, and
 * Lift only marks it released, so that it stays readable until Prune frees it in a later frame.
 * Land and Move hit-test through Hover, and all hooks go out through Notify, which makes the
 * record current while they run. Stored frame numbers keep pruning and dispatching to one pass per
 * frame, even when a script asks early.
 */
#include "platform/ui/TouchModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/object/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace dino {

namespace {

int64_t FrameNow() {
    return Clock::current ? Clock::current->frameCount : 0;
}

// Returns a reference, so the case without an input module needs a static empty list rather than a
// temporary.
const std::vector<Touch>& FrameTouches() {
    static const std::vector<Touch> none;
    InputModule* in = InputModule::Find();
    return in ? in->touches() : none;
}

float Threshold(const UICamera::Touch& s) {
    const UICamera* c = s.camera.get();
    return c ? c->dragThreshold : UICamera::kDefaultDragThreshold;
}

// Evaluated at lift time, so a handler that changed the record's clickNotification during the
// press still decides the outcome.
bool ClickAllowed(const UICamera::Touch& s) {
    switch (s.clickNotification) {
        case ClickNotification::None:
            return false;
        case ClickNotification::Always:
            return true;
        case ClickNotification::BasedOnDelta:
            return !s.dragStarted;
    }
    return false;
}

}  // namespace

TouchModule* TouchModule::Find() {
    return Engine::current ? Engine::current->FindModule<TouchModule>() : nullptr;
}

void TouchModule::OnTouchDispatch() {
    Prune();
    // The recognizer goes first; if one of its handlers calls ProcessPendingInput, the call below
    // finds the frame already done and returns.
    if (GestureRecognizer* g = GestureRecognizer::instance()) g->Dispatch(FrameTouches(), *this);
    ProcessPendingInput();
}

void TouchModule::OnShutdown() {
    touches_.clear();
    // Both point into touches_, so they must be dropped together with the records.
    dispatching_ = last_ = nullptr;
}

void TouchModule::Prune() {
    const int64_t frame = FrameNow();
    if (frame == prunedFrame_) return;
    prunedFrame_ = frame;
    // Has to come before the erase, which would leave last_ dangling.
    if (last_ && last_->released) last_ = nullptr;
    std::erase_if(touches_, [](const auto& s) { return s->released; });
}

void TouchModule::ProcessPendingInput() {
    const int64_t frame = FrameNow();
    if (frame == dispatchedFrame_) return;
    // Set before any handler runs, so a handler calling ProcessPendingInput returns at once
    // instead of dispatching the same touches again.
    dispatchedFrame_ = frame;
    Prune();
    // A copy: handlers may add modules or inject input, and the list must not move under the loop.
    const std::vector<Touch> touches = FrameTouches();
    auto reported = [&](int finger) {
        return std::any_of(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == finger; });
    };
    // A finger that vanished without lifting (input cleared) ends without a click.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (!touches_[i]->released && !reported(touches_[i]->fingerId)) Lift(*touches_[i], true);
    for (const Touch& t : touches) {
        TouchState* s = Find(t.fingerId);
        // A record already lifted in this frame belongs to an earlier touch with the same id, so
        // this report starts a new one.
        if (s && s->released) s = nullptr;
        if (t.phase == TouchPhase::Began || !s) {
            if (s) Lift(*s, true);
            // An Ended touch the cameras never saw land is one they were not there for.
            if (t.phase != TouchPhase::Ended) Land(t);
            continue;
        }
        // An Ended touch moves first, so the final position still updates the hovered object and
        // can start a drag before Lift decides about the click.
        Move(*s, t);
        if (t.phase == TouchPhase::Ended) Lift(*s, false);
    }
}

UICamera::Touch* TouchModule::currentTouch() const {
    if (dispatching_) return dispatching_;
    // A focused finger without a record gives null; it does not fall back to last_.
    if (focus_ >= 0) return Find(focus_);
    return last_;
}

UICamera::Touch* TouchModule::Find(int fingerId) const {
    // The newest record: a finger id can be taken again in the frame its old touch was cut off.
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
        if ((*it)->fingerId == fingerId) return it->get();
    return nullptr;
}

int TouchModule::touchCount() const {
    return static_cast<int>(
        std::count_if(touches_.begin(), touches_.end(), [](const auto& s) { return !s->released; }));
}

TouchHit TouchModule::HitTest(Vector2 screen, Ref<UICamera>* by) const {
    const std::vector<UICamera*> cameras = UICamera::activeCameras();
    for (UICamera* c : cameras)
        if (TouchHit h = c->Raycast(screen)) {
            *by = c;
            return h;
        }
    *by = cameras.empty() ? nullptr : cameras.front();
    return {};
}

void TouchModule::Hover(TouchState& s) {
    Ref<UICamera> by;
    const TouchHit h = HitTest(s.position, &by);
    s.hovered = h.object;
    if (h) s.lastHit = h.point;
    // The camera is kept from the landing on, even when the finger later hovers over something
    // another camera sees.
    if (!s.camera) s.camera = by;
}

void TouchModule::Land(const Touch& t) {
    auto owned = std::make_unique<TouchState>();
    TouchState& s = *owned;
    // Stored before any hook runs, so OnPress handlers can find the touch. The record is held by
    // pointer, so s stays valid when the vector grows.
    touches_.push_back(std::move(owned));
    s.fingerId = t.fingerId;
    s.serial = nextSerial_++;
    s.position = s.pressPosition = t.position;
    last_ = &s;
    Hover(s);
    s.pressed = s.hovered;
    Notify(s, s.pressed, "OnPress", [](Script& sc) { sc.OnPress(true); });
}

void TouchModule::Move(TouchState& s, const Touch& t) {
    s.delta = t.position - s.position;
    s.position = t.position;
    s.totalDelta = s.position - s.pressPosition;
    last_ = &s;
    Hover(s);
    if (s.delta == Vector2{} || !s.pressed) return;
    // With a threshold of 20, a finger 12 right and 16 up from its landing point is exactly 20
    // away and does not drag yet. One more pixel to the right makes about 20.6, which sends
    // OnDragStart and then OnDrag with (1, 0), the last move and not the whole distance.
    if (!s.dragStarted && s.totalDelta.Magnitude() > Threshold(s)) {
        s.dragStarted = true;
        Notify(s, s.pressed, "OnDragStart", [](Script& sc) { sc.OnDragStart(); });
    }
    const Vector2 d = s.delta;
    if (s.dragStarted) Notify(s, s.pressed, "OnDrag", [d](Script& sc) { sc.OnDrag(d); });
}

void TouchModule::Lift(TouchState& s, bool cancelled) {
    // Marked before the hooks, so touchCount no longer counts this finger while OnDragEnd,
    // OnPress(false) and OnClick run.
    s.released = true;
    last_ = &s;
    // Each event reads the pressed object afresh: a handler of the one before may have destroyed it.
    if (s.dragStarted) Notify(s, s.pressed, "OnDragEnd", [](Script& sc) { sc.OnDragEnd(); });
    Notify(s, s.pressed, "OnPress", [](Script& sc) { sc.OnPress(false); });
    // The check on pressed keeps a finger that landed on nothing and lifts over nothing from
    // matching as two equal empty references.
    if (!cancelled && s.pressed && s.hovered == s.pressed && ClickAllowed(s))
        Notify(s, s.pressed, "OnClick", [](Script& sc) { sc.OnClick(); });
}

template <class Fn>
void TouchModule::Notify(TouchState& s, Ref<SceneObject> target, const char* hook, Fn&& fn) {
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<Script>> scripts;
    for (Script* sc : target->GetComponents<Script>()) scripts.emplace_back(sc);
    // Saved and restored, so a nested Notify hands the current touch back to the outer one.
    TouchState* prev = dispatching_;
    dispatching_ = &s;
    // Handlers may deactivate anything and destroy the other scripts: each is looked up afresh.
    for (const Ref<Script>& r : scripts) {
        Script* sc = r.get();
        if (sc && sc->isActiveAndEnabled()) World::current->CallHook(*sc, hook, [&] { fn(*sc); });
    }
    dispatching_ = prev;
}

}  // namespace dino
