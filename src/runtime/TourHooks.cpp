/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "runtime/TourHooks.h"

namespace dino {

TourHooks& TourHooks::current() {
    static TourHooks h;
    return h;
}

}  // namespace dino
