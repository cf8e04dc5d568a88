/*
 * Turns the object about z by speed times frame time: 90 degrees per second over 0.02 s gives 1.8
 * degrees.
 */
#include "examples/ExampleSpinner.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void ExampleSpinner::Update() {
    transform().Rotate({0, 0, degreesPerSecond * Time::deltaTime()});
}

DINO_REGISTER(ExampleSpinner, Script) {
    t.Field("degreesPerSecond", &ExampleSpinner::degreesPerSecond);
}

}  // namespace dino
