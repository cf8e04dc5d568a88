/*
 * Turns a per-frame control flag into one alarm per stretch: losing control starts the timer,
 * regaining it rearms the alarm.
 */
#include "soak/StuckWatch.h"

namespace dino {

bool StuckWatch::Feed(bool underSystemControl, double now) {
    if (!underSystemControl) {
        held_ = fired_ = false;
        return false;
    }
    if (!held_) {
        held_ = true;
        since_ = now;
        ++stretches_;
    }
    if (fired_ || now - since_ <= limit_) return false;
    fired_ = true;
    return true;
}

}  // namespace dino
