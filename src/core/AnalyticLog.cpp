/*
 * Logs the active scene's name behind Enter_ or Exit_ from the enable and destroy callbacks, so
 * World::current must still be set in both.
 */
#include "core/AnalyticLog.h"

#include "core/Analytic.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"

namespace dino {

void AnalyticLog::OnEnable() {
    Analytic::LogEvent("Enter_" + World::current->activeScene().name());
}
void AnalyticLog::OnDestroy() {
    Analytic::LogEvent("Exit_" + World::current->activeScene().name());
}

DINO_REGISTER(AnalyticLog, Script) {}

}  // namespace dino
