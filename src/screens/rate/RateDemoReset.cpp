/*
 * Hooks a click on its own object to the deletion of both rating counters.
 */
#include "screens/rate/RateDemoReset.h"

#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIEventListener.h"
#include "screens/rate/CenterRate.h"
#include "screens/rate/Rate.h"

namespace dino {

void RateDemoReset::Start() {
    UIEventListener::Get(gameObject()).onClick.Add(*this, [] {
        // With the key gone, Rate::Start reads its default of 0 and counts the next showing as 1.
        Settings::DeleteKey(Rate::kCounterKey);
        Settings::DeleteKey(CenterRate::kCounterKey);
        Log::Info("Rating counters cleared");
    });
}

DINO_REGISTER(RateDemoReset, Script) {}

}  // namespace dino
