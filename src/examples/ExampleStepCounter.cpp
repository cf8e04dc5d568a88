/*
 * Counts steps delivered by name through the registered OnStep method.
 */
#include "examples/ExampleStepCounter.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void ExampleStepCounter::OnStep(int foot) {
    ++steps;
    // Logs one step in four, starting with the first: 1, 5, 9 and so on.
    if (steps % 4 == 1)
        Log::Info(gameObject().name() + " stepped (foot " + std::to_string(foot) + "), " +
                  std::to_string(steps) + " steps");
}

DINO_REGISTER(ExampleStepCounter, Script) {
    t.Method("OnStep", &ExampleStepCounter::OnStep);
}

}  // namespace dino
