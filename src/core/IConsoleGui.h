#pragma once
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dino {

// A word-wrapped label style of the immediate-mode GUI. A fixed width or font size of 0 means the
// GUI's default.
struct ConsoleLabelStyle {
    float fixedWidth = 0;  // pixels
    int fontSize = 0;      // pixels
    bool wordWrap = true;
};

// The part of the immediate-mode GUI that the debug console draws with: a scroll view and wrapped
// labels with colour markup ("<color=#RRGGBBAA>...</color>"), in screen pixels from the top left.
// GuiConsoleGui (the immediate-mode GUI) is the default; HeadlessConsoleGui records instead.
class IConsoleGui {
  public:
    virtual ~IConsoleGui() = default;
    // Returns the scroll position after this pass's input.
    virtual Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& content) = 0;
    virtual void EndScrollView() = 0;
    // The height the style needs for `text` at `width` pixels.
    virtual float CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) = 0;
    virtual void Label(const Rect& position, const std::string& text, const ConsoleLabelStyle& style) = 0;
};

}  // namespace dino
