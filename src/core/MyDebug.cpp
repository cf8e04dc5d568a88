#include "core/MyDebug.h"

#include <mutex>

#include "core/GuiConsoleGui.h"
#include "core/IConsoleGui.h"
#include "platform/device/Device.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

struct Lines {
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::string> messages;
};

Lines& L() {
    static Lines lines;
    return lines;
}

std::shared_ptr<IConsoleGui>& Gui() {
    static std::shared_ptr<IConsoleGui> gui = std::make_shared<GuiConsoleGui>();
    return gui;
}

}  // namespace

void MyDebug::Add(std::string name, std::string message) {
    std::lock_guard lock(L().mutex);
    L().names.push_back(std::move(name));
    L().messages.push_back(std::move(message));
}

std::vector<std::string> MyDebug::names() {
    std::lock_guard lock(L().mutex);
    return L().names;
}

std::vector<std::string> MyDebug::messages() {
    std::lock_guard lock(L().mutex);
    return L().messages;
}

size_t MyDebug::count() {
    std::lock_guard lock(L().mutex);
    return L().names.size();
}

void MyDebug::SetGui(std::shared_ptr<IConsoleGui> g) {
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
    const std::vector<std::string> n = names();
    const std::vector<std::string> m = messages();
    const int k = screenWidth / 720;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const Rect view{0, 0, 0.8f * w, 0.5f * h};
    const Rect content{0, 0, 0.8f * w, 300.f * static_cast<float>(n.size() + 1)};
    ScrollPos = g.BeginScrollView(view, ScrollPos, content);
    const ConsoleLabelStyle style{
        .fixedWidth = 600.f * static_cast<float>(k), .fontSize = 10 * k, .wordWrap = true};
    // With no fixed width (k = 0) a label takes the width of the content.
    const float labelWidth = style.fixedWidth > 0 ? style.fixedWidth : content.width;
    float y = 50;
    for (size_t i = 0; i < n.size(); ++i) {
        std::string text = " <" + std::to_string(i + 1) + "> " + n[i] + " : " + m[i];
        const float height = g.CalcHeight(style, text, labelWidth);
        g.Label(Rect{0, y, labelWidth, height}, text, style);
        y += height;
    }
    g.EndScrollView();
}

DINO_REGISTER(MyDebug, Script) {
    t.Field("ScrollPos", &MyDebug::ScrollPos);
}

}  // namespace dino
