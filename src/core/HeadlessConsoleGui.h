#pragma once
#include <string>
#include <vector>

#include "core/IConsoleGui.h"

namespace dino {

// Draws nothing; keeps the last pass (the scroll view and its labels) for tests and tours, and
// measures text with a fixed glyph box so that layouts are the same on every machine.
class HeadlessConsoleGui final : public IConsoleGui {
  public:
    static constexpr int kDefaultFontSize = 13;  // pixels, when a style leaves it at 0
    struct DrawnLabel {
        Rect position;
        std::string text;
        ConsoleLabelStyle style;
    };

    Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& content) override;
    void EndScrollView() override {}
    float CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) override;
    void Label(const Rect& position, const std::string& text, const ConsoleLabelStyle& style) override;

    const Rect& scrollView() const { return view_; }
    const Rect& content() const { return content_; }
    const std::vector<DrawnLabel>& labels() const { return labels_; }

  private:
    Rect view_;
    Rect content_;
    std::vector<DrawnLabel> labels_;
};

}  // namespace dino
