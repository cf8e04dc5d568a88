/*
 * Swims a fish in timed legs to random points and has its small fish move along on each one.
 * BigFishMove is called from Start, the timer and the visible event, and passes on to RandomPos
 * only while the renderer is visible. RandomPos picks the end point, using Limit and InSwimArea,
 * and leaves it in _Target, from which StartLeg moves the marker, the fish and its followers.
 */
#include "interactions/group3/BigFish.h"

#include <algorithm>
#include <string>

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/group3/SmallFish.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"

namespace dino {

namespace {
// -1 or 1, evenly.
int RandomSign() {
    // The upper bound is left out, so the draw is among -1, 0 and 1 with 0 refused.
    return MgrTool::RandomExcept(-1, 2, 0);
}

// Even-odd rule over the polygon's edges.
bool PolygonContains(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so b.y -
        // a.y is never zero in the division. For p (1, 1) in a box from (0, 0) to (4, 2), only the
        // right edge lies beyond p: one crossing, so inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
}  // namespace

void BigFish::Start() {
    m_Dir = Direction::Right;
    m_Transform = &gameObject().transform();
    m_FishAni = gameObject().GetComponent<Animator>();
    // The integer range leaves out 17, giving 1.2 to 1.6.
    m_RandomValue = static_cast<float>(Random::Range(12, 17)) * 0.1f;
    ShowFacing();
    if (!_TargetGo)
        Log::Warning("BigFish on '" + gameObject().path() +
                     "': _TargetGo is not set, so the small fish have no destination to follow");
    if (!_SwimArea.empty() && _SwimArea.size() < 3)
        Log::Warning("BigFish on '" + gameObject().path() + "': _SwimArea needs at least three points; " +
                     "the box alone keeps the fish");

    BigFishMove();
    // The timer and the relay call through a handle: they outlive this script if the script alone goes.
    Ref<BigFish> self(this);
    if (MgrTool* tool = App::MgrTool())
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->BigFishMove();
            },
            m_MoveTime, m_MoveTime);
    // Timer calls do nothing while the fish is out of view, so coming into view starts a leg at
    // once.
    VisibleEvent::Get(gameObject()).Event_BecameVisible.Add(*this, [this] { BigFishMove(); });
}

void BigFish::BigFishMove() {
    const Renderer* r = gameObject().GetComponent<Renderer>();
    if (r && r->isVisible()) RandomPos();
}

void BigFish::RandomPos() {
    Transform& self = gameObject().transform();
    const Vector3 here = self.localPosition();
    // The longest leg so far, in case none reaches kMinLeg; staying put when none ends in the water.
    Vector3 best = here;
    // Below any real length, so the first point in the water is taken even if it is no distance
    // away.
    float bestLength = -1;
    for (int draw = 0; draw < kMaxLegDraws; ++draw) {
        X_Dir = RandomSign();
        Y_Dir = RandomSign();
        X = Random::Range(m_MinPos.x, m_MaxPos.x);
        Y = Random::Range(m_MinPos.y, m_MaxPos.y);
        m_v3 = {X * static_cast<float>(X_Dir), Y * static_cast<float>(Y_Dir), 0};
        Limit(here + m_v3);
        if (!InSwimArea(_Target)) continue;
        // Measured after Limit, which may shorten the leg: from x 90 with a limit of 100, a draw
        // of +30 along x ends at 100, a leg of 10.
        const float length = Vector3::Distance(_Target, here);
        if (length > bestLength) {
            best = _Target;
            bestLength = length;
        }
        if (length >= kMinLeg) break;
    }
    // Limit wrote _Target on every draw, so it may hold a refused point by now.
    _Target = best;
    if (bestLength < kMinLeg && !m_WarnedShortLegs) {
        m_WarnedShortLegs = true;
        Log::Warning("BigFish on '" + gameObject().path() + "': no leg of at least " +
                     std::to_string(static_cast<int>(kMinLeg)) + " fits its box in " +
                     std::to_string(kMaxLegDraws) + " draws; it swims the longest it drew instead" +
                     " (the box or the swim area is too small for legs of m_MinPos to m_MaxPos)");
    }
    StartLeg();
}

void BigFish::StartLeg() {
    Transform& self = gameObject().transform();
    // The marker moves before the small fish are told to go, since it is their destination. It
    // gets the fish's local target, so the two match only if their parents share one frame.
    if (_TargetGo) _TargetGo->transform().setLocalPosition(_Target);
    // An equal x, as when the fish stays put, faces left.
    _Dir(_Target.x > self.localPosition().x ? Direction::Right : Direction::Left);
    TweenPosition::Begin(gameObject(), m_MoveTime, _Target);
    for (const Ref<SmallFish>& fish : _SmallFishs)
        if (fish) fish->SmallFishMove();
}

// Each minimum must not exceed its maximum, which std::clamp requires. z passes through unchanged.
void BigFish::Limit(Vector3 point) {
    point.x = std::clamp(point.x, m_LimitMinX, m_LimitMaxX);
    point.y = std::clamp(point.y, m_LimitMinY, m_LimitMaxY);
    _Target = point;
}

// With fewer than three points every target passes, and only the box holds the fish.
bool BigFish::InSwimArea(Vector3 point) const {
    return _SwimArea.size() < 3 || PolygonContains(_SwimArea, {point.x, point.y});
}

DINO_REGISTER(BigFish, SwimmingFish) {
    using Self = BigFish;
    t.Field("_TargetGo", &Self::_TargetGo);
    t.Field("_SmallFishs", &Self::_SmallFishs);
    t.Field("m_LimitMinX", &Self::m_LimitMinX);
    t.Field("m_LimitMaxX", &Self::m_LimitMaxX);
    t.Field("m_LimitMinY", &Self::m_LimitMinY);
    t.Field("m_LimitMaxY", &Self::m_LimitMaxY);
    t.Field("m_MoveTime", &Self::m_MoveTime);
    t.Field("_SwimArea", &Self::_SwimArea);
    t.Field("_Target", &Self::_Target);
    t.Field("m_MinPos", &Self::m_MinPos);
    t.Field("m_MaxPos", &Self::m_MaxPos);
    // From here to Y the fields hold the latest draw; RandomPos overwrites them, so values set
    // from outside do not steer the fish.
    t.Field("m_v3", &Self::m_v3);
    t.Field("X_Dir", &Self::X_Dir);
    t.Field("Y_Dir", &Self::Y_Dir);
    t.Field("X", &Self::X);
    t.Field("Y", &Self::Y);
    t.Field("m_Transform", &Self::m_Transform);
    t.Field("m_FishAni", &Self::m_FishAni);
    t.Method("BigFishMove", &Self::BigFishMove);
    t.Method("RandomPos", &Self::RandomPos);
}

}  // namespace dino
