/*
 * Forwards the console's scroll view, text measuring and labels to the immediate-mode GUI and
 * keeps no state of its own.
 */
#include "core/GuiConsoleGui.h"

#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"

namespace dino {

namespace {
// CalcHeight and Label both convert through here, so a height is measured with the same settings
// the label is drawn with.
GuiStyle StyleOf(const ConsoleLabelStyle& s) {
    GuiStyle g;
    g.fontSize = s.fontSize;
    g.fixedWidth = s.fixedWidth;
    g.wordWrap = s.wordWrap;
    return g;
}
}  // namespace

Vector2 GuiConsoleGui::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& content) {
    return Gui::BeginScrollView(position, scrollPosition, content);
}

void GuiConsoleGui::EndScrollView() {
    Gui::EndScrollView();
}

float GuiConsoleGui::CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) {
    return StyleOf(style).CalcHeight(text, width);
}

void GuiConsoleGui::Label(const Rect& position, const std::string& text, const ConsoleLabelStyle& style) {
    Gui::Label(position, text, StyleOf(style));
}

}  // namespace dino
