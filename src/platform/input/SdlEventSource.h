#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace dino {

// Drains SDL's event queue into input events: positions turned into screen pixels with the origin at
// the bottom-left, the mouse events SDL makes up from fingers (and the reverse) dropped, key repeats
// dropped. Does nothing while SDL's event system is not running (the none back end).
class SdlEventSource {
  public:
    static void Poll(std::vector<InputEvent>& out);
    // Sleeps until SDL has an event waiting (left in the queue for the next Poll) or `milliseconds`
    // pass; returns at once while the event system is not running. A paused game idles here. True
    // when the window was uncovered and needs its picture again (a desktop without a compositor).
    static bool WaitForEvent(int milliseconds);
};

}  // namespace dino
