/*
 * Sends a fish to random spots around its big fish's target marker. Start draws its size and
 * sorting order and hooks the visibility event; SmallFishMove then only schedules, and SwimToSpot
 * picks the spot when the delay is over, so it uses the marker's position at that moment. The turn
 * and its delayed flip come from the base class.
 */
#include "interactions/group3/SmallFish.h"

#include <vector>

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/group3/BigFish.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void SmallFish::Start() {
    m_Transform = &gameObject().transform();
    m_Sp = gameObject().GetComponent<SpriteRenderer>();
    m_SmallFishAni = gameObject().GetComponent<Animator>();
    m_RandomOr = Random::Range(11, 24);
    if (SpriteRenderer* sp = m_Sp.get()) {
        // The whole fish moves with its body sprite, so the tail stays behind it.
        const int shift = m_RandomOr + _OrderOffset - sp->sortingOrder;
        std::vector<SpriteRenderer*> sprites;
        gameObject().GetComponentsInChildren<SpriteRenderer>(sprites);
        for (SpriteRenderer* s : sprites) s->sortingOrder += shift;
    }
    m_Dir = Direction::Right;
    m_RandomValue = static_cast<float>(Random::Range(3, 8)) * 0.1f;
    // Called directly because _Dir would return early on an unchanged direction; it needs
    // m_RandomValue, drawn just above, as the scale.
    ShowFacing();
    if (!_BigFish)
        Log::Warning("SmallFish on '" + gameObject().path() + "': _BigFish is not set, so it never swims");
    VisibleEvent::Get(gameObject()).Event_BecameVisible.Add(*this, [this] { SmallFishMove(); });
}

void SmallFish::SmallFishMove() {
    m_RandomTime = static_cast<float>(Random::Range(0, 9)) * 0.1f;
    MgrTool* tool = App::MgrTool();
    if (!tool) return;
    // The fish may be gone when the delay ends, so the callback holds a Ref and checks it.
    Ref<SmallFish> self(this);
    tool->YieldMethod(m_RandomTime, [self] {
        if (self) self->SwimToSpot();
    });
}

void SmallFish::SwimToSpot() {
    if (!_BigFish || !_BigFish->_TargetGo) return;
    // Zero is excluded, so each axis gets a full offset: 0.8 with -1 and 1.2 with 1 give (-0.8,
    // 1.2, 0).
    X_Dir = MgrTool::RandomExcept(-1, 2, 0);
    Y_Dir = MgrTool::RandomExcept(-1, 2, 0);
    X = static_cast<float>(Random::Range(5, 14)) * 0.1f;
    Y = static_cast<float>(Random::Range(5, 14)) * 0.1f;
    m_v3 = {X * static_cast<float>(X_Dir), Y * static_cast<float>(Y_Dir), 0};
    m_Target = InTheWater(_BigFish->_TargetGo->transform().position(), m_v3);

    Transform& self = gameObject().transform();
    if (Vector3::Distance(m_Target, self.position()) > kJumpDistance) {
        TweenPosition* running = gameObject().GetComponent<TweenPosition>();
        if (running) running->setEnabled(false);  // or it would carry on toward the old spot
        self.setPosition(m_Target);
        return;
    }
    // A spot straight above or below counts as right.
    _Dir(self.position().x > m_Target.x ? Direction::Left : Direction::Right);
    TweenPosition::Begin(gameObject(), m_MoveTime, m_Target, true);
}

Vector3 SmallFish::InTheWater(Vector3 marker, Vector3 offset) const {
    const Transform* space = _BigFish->gameObject().transform().parent();
    auto inWater = [&](Vector3 world) {
        return _BigFish->InSwimArea(space ? space->InverseTransformPoint(world) : world);
    };
    for (int pull = 0; pull <= kPullBacks; ++pull) {
        if (inWater(marker + offset)) return marker + offset;
        offset = offset * 0.5f;
    }
    return marker;
}

DINO_REGISTER(SmallFish, SwimmingFish) {
    using Self = SmallFish;
    t.Field("_BigFish", &Self::_BigFish);
    t.Field("_OrderOffset", &Self::_OrderOffset);
    t.Field("m_Target", &Self::m_Target);
    t.Field("m_v3", &Self::m_v3);
    t.Field("X_Dir", &Self::X_Dir);
    t.Field("Y_Dir", &Self::Y_Dir);
    t.Field("X", &Self::X);
    t.Field("Y", &Self::Y);
    t.Field("m_RandomTime", &Self::m_RandomTime);
    t.Field("m_MoveTime", &Self::m_MoveTime);
    t.Field("m_RandomOr", &Self::m_RandomOr);
    t.Field("m_Transform", &Self::m_Transform);
    t.Field("m_SmallFishAni", &Self::m_SmallFishAni);
    t.Field("m_Sp", &Self::m_Sp);
    t.Method("SmallFishMove", &Self::SmallFishMove);
}

}  // namespace dino
