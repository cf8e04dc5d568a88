/*
 * Runs one coroutine, begun in Start, that waits, copies the egg template near this object, logs
 * the copy and schedules its removal. The hatched total is kept on the script and numbers the log
 * lines.
 */
#include "examples/ExampleHatchery.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"

namespace dino {

void ExampleHatchery::Start() {
    StartSequence(IE_Hatch());
}

Co ExampleHatchery::IE_Hatch() {
    for (int i = 0; i < count; ++i) {
        co_await WaitSeconds(interval);
        // Checked after each wait, so an egg cleared midway ends the sequence with a warning.
        if (!egg) {
            Log::Warning("ExampleHatchery on " + gameObject().path() + " has no egg template");
            co_return;
        }
        Vector3 at{Random::Range(-2.f, 2.f), Random::Range(0.f, 1.f), 0};
        SceneObject* chick =
            Instantiate(egg->root(), transform().position() + at, Quaternion{}, &gameObject());
        ++hatched;
        Log::Info("hatched " + chick->name() + " #" + std::to_string(hatched) +
                  " at t=" + std::to_string(Time::time()));
        // The delayed Destroy does not hold up the loop: with interval 0.5 and lifetime 0.8, a
        // second chick appears while the first is still there.
        Destroy(chick, lifetime);
    }
    Log::Info("the hatchery is done after " + std::to_string(hatched) + " chicks");
}

DINO_REGISTER(ExampleHatchery, Script) {
    t.Field("egg", &ExampleHatchery::egg);
    t.Field("interval", &ExampleHatchery::interval);
    t.Field("lifetime", &ExampleHatchery::lifetime);
    t.Field("count", &ExampleHatchery::count);
}

}  // namespace dino
