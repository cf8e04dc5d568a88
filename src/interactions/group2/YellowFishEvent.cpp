#include "interactions/group2/YellowFishEvent.h"

#include <cmath>
#include <vector>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/Motion.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
constexpr const char* kFishLoad = "yellowfish_load";
// The fish template's animator (assets/anim/yellowfish.json): the squeeze of the turn.
constexpr const char* kTurnState = "YellowFish_TurnAround";
constexpr float kPi = 3.1415927f;

// The tilt that points a fish's nose from `from` to `to` (both local): level for a dart straight
// across, whichever way it faces.
float TiltToward(Vector3 from, Vector3 to) {
    const float angle = std::atan2(from.x - to.x, from.y - to.y) * 180 / kPi;
    return (angle < 0 ? -90.0f : 90.0f) - angle;
}
}  // namespace

void YellowFishEvent::BornFish() {
    if (!UnsetRequiredFields(*this).empty()) {
        Log::Error(gameObject().path() + ": YellowFishEvent needs _BornTr and _TargetTr; no fish is made");
        return;
    }
    Ref<YellowFishEvent> self(this);
    App::MgrPrefab()->Create(
        &gameObject(), kFishLoad,
        [self](SceneObject* fish) {
            if (!fish) return;  // no such template: MgrPrefab has said so
            if (self && self->_BornTr && self->_TargetTr)
                self->OnFishArrived(*fish);
            else
                App::MgrPrefab()->Unload(fish, 0);  // the spawner went while it came
        },
        PrefabFrom::Auto);
}

void YellowFishEvent::OnFishArrived(SceneObject& fish) {
    m_Fish = &fish;
    m_FishAni = fish.GetComponent<Animator>();
    Transform& t = fish.transform();
    t.setLocalPosition(_BornTr->localPosition());
    t.setLocalScale({isLeftMove ? -1.0f : 1.0f, 1, 1});
    // The fish's sprite to a random order among its swarm; its other parts (the tail) keep their
    // places around it.
    std::vector<SpriteRenderer*> sprites;
    fish.GetComponentsInChildren<SpriteRenderer>(sprites);
    if (!sprites.empty()) {
        const int shift =
            Random::Range(kMinSortingOrder, kMaxSortingOrder + 1) - sprites.front()->sortingOrder;
        for (SpriteRenderer* sprite : sprites) sprite->sortingOrder += shift;
    }
    const float tilt = TiltToward(_BornTr->localPosition(), _TargetTr->localPosition());
    Motion::RotateTo(fish, {0, 0, tilt}, kTurnSeconds, {.space = MotionSpace::Local});
    StartSequence(IE_Move(&fish, m_FishAni));
}

// Each fish on its own sequence, so a later call does not cut short one still out.
Co YellowFishEvent::IE_Move(Ref<SceneObject> fish, Ref<Animator> ani) {
    co_await WaitSeconds(kTurnSeconds);
    if (!fish || !_TargetTr || !_BornTr) co_return;
    TweenPosition::Begin(*fish, _MoveTime, _TargetTr->localPosition());
    const int k = Random::Range(3, 6);
    co_await WaitSeconds(_MoveTime + 0.1f * static_cast<float>(k));
    if (!fish) co_return;
    if (ani) ani->Play(kTurnState);
    co_await WaitSeconds(0.1f);
    if (!fish || !_BornTr) co_return;
    fish->transform().setLocalScale({isLeftMove ? 1.0f : -1.0f, 1, 1});
    TweenPosition::Begin(*fish, _MoveTime, _BornTr->localPosition());
    co_await WaitSeconds(_MoveTime);
    if (fish) App::MgrPrefab()->Unload(fish.get(), 0);
}

DINO_REGISTER(YellowFishEvent, Script) {
    t.Field("_BornTr", &YellowFishEvent::_BornTr);
    t.Field("_TargetTr", &YellowFishEvent::_TargetTr);
    t.Field("_MoveTime", &YellowFishEvent::_MoveTime);
    t.Field("isLeftMove", &YellowFishEvent::isLeftMove);
    t.Field("m_Fish", &YellowFishEvent::m_Fish);
    t.Field("m_FishAni", &YellowFishEvent::m_FishAni);
    t.Method("BornFish", &YellowFishEvent::BornFish);
}

}  // namespace dino
