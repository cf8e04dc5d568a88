#pragma once
#include <map>

#include "platform/input/Touch.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dino {

// The fingers as the GUI sees them, in GUI pixels (origin top-left): where each one landed and
// how far it has travelled, which scroll view a drag belongs to, and which touches are clicks.
class GuiPointer {
  public:
    // A finger that travels further than this (GUI pixels) is dragging, not clicking.
    static constexpr float kClickSlop = 12;

    // Reads this frame's touches from Input; called once per frame before the scripts' GUI pass.
    void BeginFrame();
    // After the pass: lifted fingers are forgotten.
    void EndPass();

    // Scroll view number `view` of this pass, showing `area` on screen: the GUI-pixel movement of
    // the finger dragging it this frame (zero when none is). A finger landing in several views
    // drags the last one it landed in this frame, the innermost.
    Vector2 ScrollDrag(int view, const Rect& area);
    // A finger lifted this frame inside `area` after landing inside it without dragging.
    bool Clicked(const Rect& area) const;

    static Vector2 ToGui(Vector2 screen);

  private:
    struct Finger {
        Vector2 start;
        Vector2 position;
        Vector2 delta;  // GUI pixels since last frame
        float travel = 0;
        TouchPhase phase = TouchPhase::Began;
        int view = -1;  // the scroll view it drags
        bool seen = false;
    };
    std::map<int, Finger> fingers_;
};

}  // namespace dino
