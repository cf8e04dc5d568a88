/*
 * Runs delayed calls, random idle timers and small tween effects for other code. Delayed calls,
 * shakes and collection animations are sequences on this script, which hold their objects through
 * Ref and test them again after waiting. Idle timers sit in m_RMPool and are stepped once per
 * frame by Update. Clear ends both kinds and raises m_Clears, which Update watches because a
 * timer's action may itself call Clear.
 */
#include "core/MgrTool.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Motion.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace dino {

namespace {

Component* FindRecognizer() {
    return FindObjectOfType<GestureRecognizer>();
}

// Returned by reference so that SetGestureFinder can replace the finder that CloseGestures and
// OpenGestures call.
MgrTool::GestureFinder& Finder() {
    static MgrTool::GestureFinder finder = FindRecognizer;
    return finder;
}

struct ShakeStep {
    float factor;   // of the scale read when the shake starts
    float seconds;  // duration of this step's tween
};
// Each factor applies to the starting scale, not to the step before, so nothing accumulates: a
// scale of 2 goes to 2.6, 1.8, 2.4, 2, 2.1 and back to 2, in 0.45 s altogether. The last factor
// must stay 1 for the object to end at its own size.
constexpr ShakeStep kShakeSteps[] = {{1.3f, 0.1f},  {0.9f, 0.09f},  {1.2f, 0.08f},
                                     {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};

constexpr float kPressReturnDelay = 0.1f;  // seconds before a press scales back

}  // namespace

void MgrTool::YieldMethod(float yieldTime, std::function<void()> method) {
    StartSequence(IE_Yield(yieldTime, std::move(method)));
}

void MgrTool::YieldMethod(std::function<void()> method) {
    StartSequence(IE_EndOfFrame(std::move(method)));
}

Co MgrTool::IE_Yield(float yieldTime, std::function<void()> method) {
    co_await WaitSeconds(yieldTime);
    if (method) method();
}

Co MgrTool::IE_EndOfFrame(std::function<void()> method) {
    co_await EndOfFrame();
    if (method) method();
}

void MgrTool::RandomMethod(SceneObject& go, std::function<void()> method, float minDuration,
                           float maxDuration) {
    AddTimer({.Go = &go, .Method = std::move(method), .Min = minDuration, .Max = maxDuration});
}

void MgrTool::RandomMethod(SceneObject& go, std::function<void(float)> method, float minDuration,
                           float maxDuration) {
    AddTimer({.Go = &go, .DurMethod = std::move(method), .Min = minDuration, .Max = maxDuration});
}

void MgrTool::AddTimer(RM rm) {
    // The first wait is Duration less the head start: with Min 2 and Max 6, a draw of 5 and a head
    // start of 1.5 fire after about 3.5 s.
    rm.Duration = Random::Range(rm.Min, rm.Max);
    // A random head start, so timers registered in the same frame do not fire together.
    rm.LastTime = Random::Range(0.f, rm.Min);
    m_RMPool.push_back(std::move(rm));
}

void MgrTool::Update() {
    const uint64_t clears = m_Clears;
    // Timers registered by an action during this step wait for the next frame.
    size_t end = m_RMPool.size();
    for (size_t i = 0; i < end && i < m_RMPool.size();) {
        RM& rm = m_RMPool[i];
        if (!rm.Go) {
            // Erasing moves the next timer into slot i, so i stays put; end shrinks too, which
            // keeps timers registered during this step outside the loop.
            m_RMPool.erase(m_RMPool.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            continue;
        }
        if (rm.LastTime > rm.Duration) {
            // Copies: an action may register timers (the pool reallocates) or clear the pool.
            auto method = rm.Method;
            auto durMethod = rm.DurMethod;
            // Read before the actions run, because rm may dangle once one of them makes the pool
            // grow.
            const float elapsed = rm.Duration;
            if (method) method();
            if (durMethod) durMethod(elapsed);
            // After a Clear, slot i may be gone or belong to a timer registered since, so the step
            // ends without touching the pool.
            if (m_Clears != clears) return;
            // Looked up again by index, since the earlier reference may be invalid by now.
            RM& again = m_RMPool[i];
            again.Duration = Random::Range(again.Min, again.Max);
            again.LastTime = 0;
        } else {
            rm.LastTime += Time::deltaTime();
        }
        ++i;
    }
}

void MgrTool::TweenShake(SceneObject& go, float delay) {
    // Only the last accepted shake is remembered. After one at 10.0 s the same object is refused
    // at 10.3 s and accepted at 10.5 s; shaking another object in between lifts the refusal.
    if (_TempGo == &go && Time::time() - _TempTime < kShakeDebounce) return;
    StartSequence(IE_Shake(&go, delay));
}

Co MgrTool::IE_Shake(Ref<SceneObject> go, float delay) {
    _TempGo = go;
    _TempTime = Time::time();
    co_await WaitSeconds(delay);
    if (!go) co_return;
    // Read after the delay, so the steps start from the scale the object has when the shake
    // begins.
    const Vector3 s = go->transform().localScale();
    for (const ShakeStep& step : kShakeSteps) {
        if (!go) co_return;
        TweenScale::Begin(*go, step.seconds, s * step.factor);
        co_await WaitSeconds(step.seconds);
    }
}

void MgrTool::TweenPress(SceneObject& go, float duration, float to) {
    // Removed at once, before the scale is read and the new tween begins.
    if (auto* old = go.GetComponent<TweenScale>()) DestroyImmediate(old);
    const Vector3 s = go.transform().localScale();
    TweenScale::Begin(go, duration, s * to);
    // The delay counts from the press, not from the end of the first tween. The Ref covers an
    // object destroyed in the meantime.
    YieldMethod(kPressReturnDelay, [target = Ref<SceneObject>(&go), duration, s] {
        if (target) TweenScale::Begin(*target, duration, s);
    });
}

void MgrTool::CollectionAnimation(Transform& target, SceneObject& go1, SceneObject& go2, float y, float time,
                                  float duration, std::function<void()> action) {
    StartSequence(IE_Collection(&target, &go1, &go2, y, time, duration, std::move(action)));
}

Co MgrTool::IE_Collection(Ref<Transform> target, Ref<SceneObject> go1, Ref<SceneObject> go2, float y,
                          float time, float duration, std::function<void()> action) {
    co_await WaitSeconds(duration);
    if (go1 && target) {
        // Reparenting comes first, so that the tween's goal of local (0, 0, 0) is the target's
        // origin.
        go1->transform().SetParent(target.get(), true);
        TweenPosition::Begin(*go1, time, Vector3{0, 0, 0});
    }
    // The rise and the fall take half of `time` each, so the bob ends together with the flight,
    // and `action` follows even if the objects are gone.
    const float half = time * 0.5f;
    if (go2) Motion::MoveBy(*go2, {0, y, 0}, half, {.ease = EaseType::EaseOutQuad});
    co_await WaitSeconds(half);
    if (go2) Motion::MoveBy(*go2, {0, -y, 0}, half, {.ease = EaseType::EaseInCubic});
    co_await WaitSeconds(half);
    if (action) action();
}

int MgrTool::RandomExcept(int from, int to, int except) {
    // For example from 3, to 4, except 3: the single candidate is the excluded one.
    const bool onlyExcept = to - from == 1 && from == except;
    if (to <= from || onlyExcept) {
        Log::Error("RandomExcept(" + std::to_string(from) + ", " + std::to_string(to) + ", " +
                   std::to_string(except) + "): the range holds no other value; returning " +
                   std::to_string(from));
        return from;
    }
    // Drawing again until the value differs keeps the remaining values equally likely; the check
    // above guarantees that one exists, so the loop can end.
    int v = Random::Range(from, to);
    while (v == except) v = Random::Range(from, to);
    return v;
}

void MgrTool::Clear() {
    m_RMPool.clear();
    ++m_Clears;
    StopAllSequences();
}

void MgrTool::CloseGestures(bool isClose) {
    // False does nothing here; it does not enable the recognizer. OpenGestures mirrors this.
    if (!isClose) return;
    if (Component* g = Finder()(); g && g->enabled()) g->setEnabled(false);
}

void MgrTool::OpenGestures(bool isOpen) {
    if (!isOpen) return;
    if (Component* g = Finder()(); g && !g->enabled()) g->setEnabled(true);
}

void MgrTool::SetGestureFinder(GestureFinder finder) {
    Finder() = finder ? std::move(finder) : FindRecognizer;
}

DINO_REGISTER(MgrTool, Script) {
    t.Field("_TempGo", &MgrTool::_TempGo);
    t.Field("_TempTime", &MgrTool::_TempTime);
}

}  // namespace dino
