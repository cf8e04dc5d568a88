#include "examples/ExampleShuttle.h"

#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void ExampleShuttle::FixedUpdate() {
    auto* body = gameObject().GetComponent<RigidBody2D>();
    if (!body || period <= 0) return;
    // Triangle wave 0..1..0 over one period, from the fixed clock so it repeats exactly.
    float phase = std::fmod(Time::fixedTime() / period, 1.f);
    float k = phase < 0.5f ? phase * 2 : 2 - phase * 2;
    body->MovePosition(Vector2::Lerp(from, to, k));
}

DINO_REGISTER(ExampleShuttle, Script) {
    t.Field("from", &ExampleShuttle::from);
    t.Field("to", &ExampleShuttle::to);
    t.Field("period", &ExampleShuttle::period);
}

}  // namespace dino
