#include "platform/time/Clock.h"

namespace dino {

namespace {
Clock gDefaultClock;  // so Time reads something sane before an engine exists (tools, unit tests)
}

Clock* Clock::current = &gDefaultClock;

}  // namespace dino
