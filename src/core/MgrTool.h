#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class Component;
class Transform;

// One random idle timer: fires Method (or DurMethod with the interval just elapsed) every Min to Max
// seconds of game time for as long as Go exists.
struct RM {
    Ref<SceneObject> Go;
    std::function<void()> Method;
    std::function<void(float)> DurMethod;
    float LastTime = 0;  // seconds since the last firing
    float Duration = 0;  // the current interval
    float Min = 0;
    float Max = 0;
};

// The game's shared clock service: delayed calls, random idle timers and the springy press tweens.
// Its sequences run on the root, so they outlive the object that asked for them; the level loader
// cancels all of them (Clear) at every level change, so nothing reaches into the next level.
class MgrTool : public Script {
    DINO_COMPONENT(MgrTool)
  public:
    // Calls `method` after `yieldTime` seconds of game time, at most once; a delay of 0 still waits
    // for a later frame. An empty method is skipped.
    void YieldMethod(float yieldTime, std::function<void()> method);
    // Calls `method` at the end of this frame, after drawing.
    void YieldMethod(std::function<void()> method);

    // A timer that fires from 0 to maxDuration seconds after registration, then every minDuration to
    // maxDuration seconds (whole frames), while `gameObject` exists, hidden or not.
    void RandomMethod(SceneObject& gameObject, std::function<void()> method, float minDuration,
                      float maxDuration);
    void RandomMethod(SceneObject& gameObject, std::function<void(float)> method, float minDuration,
                      float maxDuration);

    // A springy scale shake after `delay` seconds. A second call for the object shaken last, less
    // than kShakeDebounce seconds after it was accepted, is ignored.
    void TweenShake(SceneObject& gameObject, float delay);
    // Scales to its current scale times `to` over `duration` and, 0.1 s later, back again.
    void TweenPress(SceneObject& gameObject, float duration, float to);
    // After `duration`: `go1` flies into `target` (to its local origin) over `time` while `go2` bobs
    // up by `y` and back; then `action`.
    void CollectionAnimation(Transform& target, SceneObject& go1, SceneObject& go2, float y, float time,
                             float duration, std::function<void()> action);

    // Uniform in [from, to) other than `except`. A range with no other value logs an error and gives
    // `from` (it would otherwise draw forever).
    static int RandomExcept(int from, int to, int except);

    // Drops every idle timer and stops every sequence of this manager (pending delayed calls, shakes,
    // collection animations). The shake debounce is kept.
    void Clear();

    // Disable / enable the scene's touch gesture recognizer, when there is one.
    void CloseGestures(bool isClose);
    void OpenGestures(bool isOpen);
    // Finds the scene's gesture recognizer; the default takes the first GestureRecognizer on an active
    // object (the root's copy lives in the persistent scene). nullptr restores it.
    using GestureFinder = std::function<Component*()>;
    static void SetGestureFinder(GestureFinder finder);

    const std::vector<RM>& pool() const { return m_RMPool; }

    static constexpr float kShakeDebounce = 0.5f;  // seconds

    Ref<SceneObject> _TempGo;  // the object of the last accepted shake
    float _TempTime = 0;       // game time of that shake

  protected:
    void Update() override;

  private:
    void AddTimer(RM rm);
    Co IE_Yield(float yieldTime, std::function<void()> method);
    Co IE_EndOfFrame(std::function<void()> method);
    Co IE_Shake(Ref<SceneObject> go, float delay);
    Co IE_Collection(Ref<Transform> target, Ref<SceneObject> go1, Ref<SceneObject> go2, float y, float time,
                     float duration, std::function<void()> action);

    std::vector<RM> m_RMPool;
    uint64_t m_Clears = 0;  // lets the timer step notice a Clear made by a timer's own action
};

}  // namespace dino
