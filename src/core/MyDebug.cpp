/*
 * Draws the captured log lines into a scroll view on each GUI pass. OnGUI hands the screen size to
 * DrawPanel, which draws through a replaceable IConsoleGui; the lines themselves live in the
 * shared ConsoleLog, and only the scroll position is kept here.
 */
#include "core/MyDebug.h"

#include "core/GuiConsoleGui.h"
#include "core/IConsoleGui.h"
#include "platform/device/Device.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

std::shared_ptr<IConsoleGui>& Gui() {
    static std::shared_ptr<IConsoleGui> gui = std::make_shared<GuiConsoleGui>();
    return gui;
}

}  // namespace

void MyDebug::Add(std::string name, std::string message) {
    ConsoleLog::Shared().Add(std::move(name), std::move(message));
}

const std::deque<ConsoleLog::Line>& MyDebug::lines() {
    return ConsoleLog::Shared().lines();
}

void MyDebug::SetGui(std::shared_ptr<IConsoleGui> g) {
    // Null installs a fresh default, so the pointer that gui() dereferences is never empty.
    Gui() = g ? std::move(g) : std::make_shared<GuiConsoleGui>();
}
IConsoleGui& MyDebug::gui() {
    return *Gui();
}

void MyDebug::OnGUI() {
    ScreenSize s = Device::screenSize();
    DrawPanel(gui(), s.width, s.height);
}

void MyDebug::DrawPanel(IConsoleGui& g, int screenWidth, int screenHeight) {
    // Taken as mutable because the measured height is cached in each line.
    std::deque<ConsoleLog::Line>& lines = ConsoleLog::Shared().lines();
    // Integer division: 1080 pixels give k = 1 (width 600, font 10), 1440 give 2 (1200 and 20),
    // 640 give 0.
    const int k = screenWidth / 720;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const Rect view{0, 0, 0.8f * w, 0.5f * h};
    // The height allows 300 per line plus one spare, whatever the measured heights are: three
    // lines give 1200.
    const Rect content{0, 0, 0.8f * w, 300.f * static_cast<float>(lines.size() + 1)};
    // The returned position is passed back in on the next pass; without storing it, scrolling
    // would not persist.
    ScrollPos = g.BeginScrollView(view, ScrollPos, content);
    const ConsoleLabelStyle style{
        .fixedWidth = 600.f * static_cast<float>(k), .fontSize = 10 * k, .wordWrap = true};
    // With no fixed width (k = 0) a label takes the width of the content.
    const float labelWidth = style.fixedWidth > 0 ? style.fixedWidth : content.width;
    float y = 50;
    for (ConsoleLog::Line& line : lines) {
        // Wrapping measures with the font: once per line, not once per pass.
        if (line.measuredWidth != labelWidth || line.measuredFontSize != style.fontSize) {
            line.height = g.CalcHeight(style, line.label, labelWidth);
            line.measuredWidth = labelWidth;
            line.measuredFontSize = style.fontSize;
        }
        g.Label(Rect{0, y, labelWidth, line.height}, line.label, style);
        y += line.height;
    }
    g.EndScrollView();
}

DINO_REGISTER(MyDebug, Script) {
    t.Field("ScrollPos", &MyDebug::ScrollPos);
}

}  // namespace dino
