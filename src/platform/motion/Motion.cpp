/*
 * Turns each call into a movement object and hands it to the object's MotionDriver, which is added
 * on first use and does the stepping. The calls return at once; nothing has moved yet when they
 * do. RotateUpdate is the exception: it writes the rotation directly and keeps no state between
 * calls. Stop and IsMoving only look for a driver and do not add one.
 */
#include "platform/motion/Motion.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/motion/LineMovement.h"
#include "platform/motion/MotionDriver.h"
#include "platform/motion/PathMovement.h"
#include "platform/motion/TurnMovement.h"
#include "platform/object/SceneObject.h"
#include "platform/time/Clock.h"

namespace dino {

void Motion::MoveTo(SceneObject& go, Vector3 position, float seconds, MotionOptions o) {
    MotionDriver::Of(go).Add(std::make_unique<LineMovement>(LineMovement::Kind::To, position, seconds, o));
}

void Motion::MoveBy(SceneObject& go, Vector3 amount, float seconds, MotionOptions o) {
    MotionDriver::Of(go).Add(std::make_unique<LineMovement>(LineMovement::Kind::By, amount, seconds, o));
}

void Motion::RotateTo(SceneObject& go, Vector3 euler, float seconds, MotionOptions o) {
    MotionDriver::Of(go).Add(std::make_unique<TurnMovement>(TurnMovement::Kind::To, euler, seconds, o));
}

void Motion::RotateBy(SceneObject& go, Vector3 euler, float seconds, MotionOptions o) {
    MotionDriver::Of(go).Add(std::make_unique<TurnMovement>(TurnMovement::Kind::By, euler, seconds, o));
}

void Motion::MoveToPath(SceneObject& go, std::vector<Vector3> points, float seconds, MotionOptions o) {
    // Checked before Of(), so a call with an empty path neither adds a driver nor replaces a
    // running motion.
    if (points.empty()) {
        Log::Warning("MoveToPath on '" + go.path() + "': the path has no points; nothing moves");
        return;
    }
    MotionDriver::Of(go).Add(std::make_unique<PathMovement>(std::move(points), seconds, o));
}

void Motion::MoveToPath(SceneObject& go, const std::vector<Ref<Transform>>& points, float seconds,
                        MotionOptions o) {
    // The positions are copied now, not after the delay: transforms that move later do not bend
    // the path. They are read in the space the motion will write in.
    std::vector<Vector3> at;
    at.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (Transform* t = points[i].get()) {
            at.push_back(o.space == MotionSpace::World ? t->position() : t->localPosition());
            continue;
        }
        Log::Warning("MoveToPath on '" + go.path() + "': path point " + std::to_string(i) +
                     " is missing (destroyed or never set); the path goes without it");
    }
    // If no point was left, the overload above warns and nothing starts.
    MoveToPath(go, std::move(at), seconds, std::move(o));
}

void Motion::RotateUpdate(SceneObject& go, Vector3 target, float seconds, MotionSpace space) {
    Transform& t = go.transform();
    Vector3 now = (space == MotionSpace::World ? t.rotation() : t.localRotation()).EulerAngles();
    float dt = Clock::current ? Time::deltaTime() : 0;
    // The cap at 1 keeps a long frame from turning past the target. With dt = 0.02 and seconds =
    // 0.1, k is 0.2: of 90 degrees left, this call turns 18 and the next one 14.4.
    float k = seconds > 0 ? std::min(1.f, dt / seconds) : 1.f;
    Vector3 next{now.x + Mathf::DeltaAngle(now.x, target.x) * k,
                 now.y + Mathf::DeltaAngle(now.y, target.y) * k,
                 now.z + Mathf::DeltaAngle(now.z, target.z) * k};
    Quaternion q = Quaternion::Euler(next);
    if (space == MotionSpace::World)
        t.setRotation(q);
    else
        t.setLocalRotation(q);
}

void Motion::Stop(SceneObject& go) {
    if (auto* d = go.GetComponent<MotionDriver>()) d->StopAll();
}

// A motion still waiting out its delay counts as moving.
bool Motion::IsMoving(const SceneObject& go) {
    auto* d = go.GetComponent<MotionDriver>();
    return d && d->count() > 0;
}

}  // namespace dino
