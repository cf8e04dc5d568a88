/*
 * Runs one dive as a coroutine: face the target, wait, start the tilt, then advance a StraightDive
 * once per physics step until it reports something other than Moving. DiveAngle and DiveTilt give
 * the head-first rotation, and DiveFailure words the warning for the caller.
 */
#include "interactions/pattern/DiveTo.h"

#include <cmath>

#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"
#include "water/FloatingObject.h"

namespace dino {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

float DiveAngle(Vector3 from, Vector3 to) {
    // From (0, 0) to (3, -3) this is atan2(-3, 3), -45 degrees; a target down to the left gives
    // +45.
    return std::atan2(from.x - to.x, from.y - to.y) * 180 / kPi;
}

float DiveTilt(float angle) {
    // -45 becomes -90 + 45 = -45 and +45 becomes 45; straight down, 0, counts as the left side and
    // gives 90.
    return (angle < 0 ? -90.0f : 90.0f) - angle;
}

std::string DiveFailure(StraightDive::Step step, const Transform* target) {
    if (!target || step == StraightDive::Step::Gone) return "the dive's target or the dinosaur is gone";
    return "the dive to \"" + target->gameObject().path() +
           "\" never reaches it (its z is off the dinosaur's, or it keeps away)";
}

Task<StraightDive::Step> DiveTo(Ref<Player_Controller> player, Ref<const Transform> target, DiveLeg leg) {
    // Each way out goes through here, so the caller's flag cannot stay true after the leg.
    const auto end = [&leg](StraightDive::Step step) {
        if (leg.diving) *leg.diving = false;
        return step;
    };
    if (!player || !target || !player->Rigidbody()) co_return end(StraightDive::Step::Gone);
    SceneObject& dino = player->gameObject();
    if (auto* floating = dino.GetComponent<FloatingObject>()) floating->_FixRotation = false;
    const Vector3 at = dino.transform().position(), goal = target->position();
    const float angle = DiveAngle(at, goal);
    dino.transform().setLocalScale({goal.x > at.x ? 1.0f : -1.0f, 1, 1});

    co_await WaitSeconds(leg.turnSeconds);
    // Either object may have gone during the wait, so the checks are repeated before anything is
    // dereferenced.
    if (!player || !target || !player->Rigidbody()) co_return end(StraightDive::Step::Gone);
    Motion::RotateTo(dino, {0, 0, DiveTilt(angle)}, leg.tiltSeconds);
    if (leg.diving) *leg.diving = true;
    StraightDive dive(*player->Rigidbody(), *target, leg.speed, leg.minDis);
    for (;;) {
        co_await NextPhysicsStep();
        if (!player || !target || (leg.diving && !*leg.diving)) co_return end(StraightDive::Step::Gone);
        if (leg.eachStep) leg.eachStep();
        const StraightDive::Step step = dive.Advance(Time::fixedDeltaTime());
        // Written before the result is tested, so the caller has the last direction on arrival
        // too.
        if (leg.dir) *leg.dir = dive.dir();
        if (step != StraightDive::Step::Moving) co_return end(step);
    }
}

}  // namespace dino
