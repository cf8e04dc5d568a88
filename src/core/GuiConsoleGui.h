#pragma once
#include "core/IConsoleGui.h"

namespace dino {

// The debug console's panel through the immediate-mode GUI (the default).
class GuiConsoleGui final : public IConsoleGui {
  public:
    Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& content) override;
    void EndScrollView() override;
    float CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) override;
    void Label(const Rect& position, const std::string& text, const ConsoleLabelStyle& style) override;
};

}  // namespace dino
