/*
 * Moves a fish round a fixed tour of four points in an endless coroutine. Start checks the scene
 * data first and starts nothing if a field or a point is missing, because the tour indexes _Points
 * without a range check. Each step starts a tween through MoveTo and then waits separately; one
 * round takes about 5.35 s.
 */
#include "screens/HomePage_Fish.h"

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
struct Leg {
    size_t point;
    float duration;  // seconds of the move
    // Counted from the start of the move, not its end: the first leg moves for 1.5 s within a wait
    // of 2 s, so the fish rests for 0.5 s.
    float wait;      // seconds before the next step
};
// Out to point 1, then the darting between 2 and 3, and back to 1.
constexpr Leg kOut[] = {{1, 1.5f, 2},      {2, 0.3f, 0.3f},   {3, 0.15f, 0.15f},
                        {2, 0.15f, 0.15f}, {3, 0.15f, 0.15f}, {1, 0.3f, 0.3f}};
constexpr size_t kPointCount = 4;
}  // namespace

void HomePage_Fish::Start() {
    std::string why;
    for (const std::string& field : UnsetRequiredFields(*this)) why += field + " is not set; ";
    if (why.empty() && _Points.size() < kPointCount)
        why = "_Points has " + std::to_string(_Points.size()) + "; ";
    if (!why.empty()) {
        Log::Error("HomePage_Fish on " + gameObject().path() + " needs _Fish and four _Points: " + why +
                   "the fish stays still");
        return;
    }
    m_FishAni = _Fish->GetComponent<Animator>();
    StartSequence(IE_Swim());
}

void HomePage_Fish::MoveTo(size_t point, float duration) {
    // A missing fish or stop skips the move, but the waits of the tour still run.
    if (_Fish && _Points[point]) TweenPosition::Begin(*_Fish, duration, _Points[point]->localPosition());
}

Co HomePage_Fish::IE_Swim() {
    for (;;) {
        co_await WaitSeconds(1);
        for (const Leg& leg : kOut) {
            MoveTo(leg.point, leg.duration);
            co_await WaitSeconds(leg.wait);
        }
        if (m_FishAni) m_FishAni->Play("YellowFish_TurnAround");
        co_await WaitSeconds(0.1f);
        // The fish can be destroyed during any wait, so it is tested again before it is used
        // directly.
        if (!_Fish) co_return;
        _Fish->transform().setLocalScale({1, 1, 1});
        MoveTo(0, 1);
        co_await WaitSeconds(1.2f);
        if (!_Fish) co_return;
        // Mirrors the fish on x for the next way out; the scale of 1 above is for the way home.
        _Fish->transform().setLocalScale({-1, 1, 1});
    }
}

DINO_REGISTER(HomePage_Fish, Script) {
    t.Field("_Fish", &HomePage_Fish::_Fish);
    t.Field("_Points", &HomePage_Fish::_Points);
    t.Field("m_FishAni", &HomePage_Fish::m_FishAni);
}

}  // namespace dino
