/*
 * Tracks fingers in GUI coordinates between frames so that scroll views and buttons can ask about
 * them. BeginFrame takes in the touches before the GUI pass, ScrollDrag and Clicked read them
 * during it, and EndPass drops lifted fingers and spent movement.
 */
#include "platform/gui/GuiPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/input/Input.h"

namespace dino {

Vector2 GuiPointer::ToGui(Vector2 screen) {
    return {screen.x, static_cast<float>(Device::screenHeight()) - screen.y};
}

void GuiPointer::BeginFrame() {
    for (auto& [id, f] : fingers_) f.seen = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const Vector2 at = ToGui(t.position);
        Finger& f = fingers_[t.fingerId];
        if (t.phase == TouchPhase::Began) f = Finger{at, at};
        f.seen = true;
        // A difference only changes sign when y is flipped; the screen height cancels out.
        f.delta = {t.deltaPosition.x, -t.deltaPosition.y};
        // The farthest distance counts, so a finger that wanders off and returns is no click.
        f.travel = std::max(f.travel, std::hypot(at.x - f.start.x, at.y - f.start.y));
        f.position = at;
        f.phase = t.phase;
    }
    // A finger that vanished without ending (the input was reset) must not keep dragging.
    std::erase_if(fingers_, [](const auto& kv) { return !kv.second.seen; });
}

void GuiPointer::EndPass() {
    std::erase_if(fingers_, [](const auto& kv) { return kv.second.phase == TouchPhase::Ended; });
    for (auto& [id, f] : fingers_) f.delta = {};
}

Vector2 GuiPointer::ScrollDrag(int view, const Rect& area) {
    Vector2 total;
    for (auto& [id, f] : fingers_) {
        // A nested view is issued later and takes the claim over, so the inner one scrolls.
        // Movement counts only after the Began frame, and goes on counting outside the area.
        if (f.phase == TouchPhase::Began && area.Contains(f.position)) f.view = view;
        if (f.view == view && f.phase != TouchPhase::Began) total = total + f.delta;
    }
    return total;
}

bool GuiPointer::Clicked(const Rect& area) const {
    for (const auto& [id, f] : fingers_)
        if (f.phase == TouchPhase::Ended && f.travel <= kClickSlop && area.Contains(f.start) &&
            area.Contains(f.position))
            return true;
    return false;
}

}  // namespace dino
