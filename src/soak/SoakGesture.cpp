/*
 * Turns a gesture into a short line of text for messages, showing only the fields that its kind
 * uses.
 */
#include "soak/SoakGesture.h"

#include <cstdio>

namespace dino {

std::string SoakGesture::Describe() const {
    char text[128];
    // The buffer starts without content, so each Kind needs a case here that fills it; snprintf
    // cuts a text that would exceed it.
    switch (kind) {
        case Kind::Tap:
            std::snprintf(text, sizeof text, "tap (%.0f, %.0f)", from.x, from.y);
            break;
        case Kind::Hold:
            std::snprintf(text, sizeof text, "hold (%.0f, %.0f) %.2f s", from.x, from.y, seconds);
            break;
        case Kind::Drag:
            std::snprintf(text, sizeof text, "drag (%.0f, %.0f) to (%.0f, %.0f) %.2f s", from.x, from.y, to.x,
                          to.y, seconds);
            break;
        case Kind::Back:
            std::snprintf(text, sizeof text, "back %.2f s", seconds);
            break;
        case Kind::Rest:
            std::snprintf(text, sizeof text, "rest %.2f s", seconds);
            break;
    }
    return text;
}

}  // namespace dino
