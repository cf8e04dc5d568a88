/*
 * Holds an object's running movements and advances them, each against its own clock. Add replaces
 * a movement on the same channel, Step removes those that report their end, and disabling freezes
 * them until OnEnable shifts their schedules. Completion callbacks are collected first and called
 * once the list is no longer being walked, since they may change it.
 */
#include "platform/motion/MotionDriver.h"

#include <functional>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

MotionDriver::MotionDriver() = default;
MotionDriver::~MotionDriver() = default;

MotionDriver& MotionDriver::Of(SceneObject& go) {
    if (auto* d = go.GetComponent<MotionDriver>()) return *d;
    return *go.AddComponent<MotionDriver>();
}

void MotionDriver::OnEnable() {
    // Each movement is asked for its own time, because some run on unscaled time.
    for (auto& m : movements_) m->Resume(m->Now());
    JoinTweenModule();
}

void MotionDriver::OnDisable() {
    LeaveTweenModule();
}

void MotionDriver::Add(std::unique_ptr<Movement> m) {
    std::vector<std::function<void()>> done;
    if (m->channel() != Movement::Channel::None) {
        for (size_t i = 0; i < movements_.size();) {
            Movement& old = *movements_[i];
            if (old.channel() != m->channel()) {
                ++i;
                continue;
            }
            // The old motion writes its present value first, so the new one starts from there.
            // While the driver is inactive its motions are frozen and must not advance.
            if (isActiveAndEnabled() && old.Step(transform(), old.Now()))
                if (auto cb = old.TakeCallback()) done.push_back(std::move(cb));
            movements_.erase(movements_.begin() + static_cast<long>(i));
        }
    }
    m->Schedule(m->Now());
    movements_.push_back(std::move(m));
    if (!enabled()) setEnabled(true);
    // Last: a callback may start motions here or destroy the object.
    for (auto& f : done) f();
}

void MotionDriver::Step() {
    std::vector<std::function<void()>> done;
    for (size_t i = 0; i < movements_.size();) {
        Movement& m = *movements_[i];
        if (!m.Step(transform(), m.Now())) {
            ++i;
            continue;
        }
        if (auto cb = m.TakeCallback()) done.push_back(std::move(cb));
        // Erasing moves the next movement into slot i, so i stays.
        movements_.erase(movements_.begin() + static_cast<long>(i));
    }
    // The callbacks sit in a local list, which survives if one of them destroys this driver.
    for (auto& f : done) f();
}

DINO_REGISTER(MotionDriver, Component) {}

}  // namespace dino
