#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/HeadlessConsoleGui.h"
#include "core/MyDebug.h"
#include "core/TestConsole.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace dino::test {
namespace {

using TestConsoleTest = CoreTest;

// Entries added since `from`.
std::vector<std::pair<std::string, std::string>> EntriesSince(size_t from) {
    auto n = MyDebug::names();
    auto m = MyDebug::messages();
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = from; i < n.size(); ++i) out.emplace_back(n[i], m[i]);
    return out;
}

TEST_F(TestConsoleTest, StartUpEntryNamesTheFlags) {
    const size_t from = MyDebug::count();
    ASSERT_TRUE(game->LoadSceneText(R"({ "objects": [ { "name": "Console",
        "components": [ { "type": "TestConsole", "isWarning": false, "isException": false } ] } ] })"));
    auto entries = EntriesSince(from);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].first, "调试测试程序");
    EXPECT_EQ(entries[0].second,
              "已启动！isLog : True; isWarning : False; isError : True; isException : False");
    EXPECT_NE(game->Find("Console").GetComponent<MyDebug>(), nullptr) << "the panel comes with the console";
}

TEST_F(TestConsoleTest, LinesAreColouredBySeverityAndFilteredByFlag) {
    struct Case {
        const char* flagOff;  // nullptr: all on
        LogLevel level;
        const char* color;  // nullptr: dropped
    };
    const Case cases[] = {
        {nullptr, LogLevel::Error, "<color=#A90404FF>"},
        {nullptr, LogLevel::Warning, "<color=#FFD800FF>"},
        {nullptr, LogLevel::Info, "<color=#000000FF>"},
        {nullptr, LogLevel::Exception, "<color=#A90404FF>"},
        {"isWarning", LogLevel::Warning, nullptr},
        {"isWarning", LogLevel::Error, "<color=#A90404FF>"},
        {"isLog", LogLevel::Info, nullptr},
        {"isError", LogLevel::Error, nullptr},
        {"isException", LogLevel::Exception, nullptr},
        {"isException", LogLevel::Info, "<color=#000000FF>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SceneObject* go = SceneObject::Create("Console");
        auto* console = go->AddComponent<TestConsole>();
        if (c.flagOff) {
            std::string f = c.flagOff;
            (f == "isLog"       ? console->isLog
             : f == "isWarning" ? console->isWarning
             : f == "isError"   ? console->isError
                                : console->isException) = false;
        }
        const std::string text = "line " + std::to_string(++n);
        const size_t from = MyDebug::count();
        Log::Write(c.level, text);
        auto entries = EntriesSince(from);
        if (!c.color) {
            EXPECT_TRUE(entries.empty()) << text;
            EXPECT_EQ(console->output, text) << "the last line is kept even when it is not listed";
        } else {
            ASSERT_EQ(entries.size(), 1u) << text;
            EXPECT_EQ(entries[0].first, c.color + text + "</color>");
            EXPECT_EQ(console->output, entries[0].first);
            EXPECT_TRUE(entries[0].second.starts_with(c.color)) << "the stack trace is coloured too";
            EXPECT_TRUE(entries[0].second.ends_with("</color>"));
            EXPECT_GT(entries[0].second.size(), std::string(c.color).size() + 8) << "with the trace itself";
        }
        DestroyImmediate(go);
    }
    // A destroyed console captures nothing more.
    const size_t from = MyDebug::count();
    Log::Info("after the console");
    EXPECT_TRUE(EntriesSince(from).empty());
}

// The panel over the top left: a scroll view of 0.8 x 0.5 of the screen and one wrapped label per
// entry, stacked from y = 50, sized by k = screen width div 720.
TEST_F(TestConsoleTest, PanelLayoutFollowsTheScreenWidth) {
    SceneObject* go = SceneObject::Create("Console");
    go->AddComponent<TestConsole>();
    MyDebug* panel = go->GetComponent<MyDebug>();
    struct Case {
        int width, height, k;
    };
    for (Case c : {Case{1280, 720, 1}, Case{1440, 900, 2}, Case{700, 400, 0}}) {
        HeadlessConsoleGui gui;
        panel->DrawPanel(gui, c.width, c.height);
        const auto n = MyDebug::count();
        EXPECT_EQ(gui.scrollView(), (Rect{0, 0, 0.8f * c.width, 0.5f * c.height}));
        EXPECT_EQ(gui.content(), (Rect{0, 0, 0.8f * c.width, 300.f * (n + 1)}));
        ASSERT_EQ(gui.labels().size(), n);
        const auto names = MyDebug::names();
        const auto messages = MyDebug::messages();
        float y = 50;
        for (size_t i = 0; i < n; ++i) {
            const auto& label = gui.labels()[i];
            EXPECT_EQ(label.text, " <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i]);
            EXPECT_FLOAT_EQ(label.style.fixedWidth, 600.f * c.k);
            EXPECT_EQ(label.style.fontSize, 10 * c.k);
            EXPECT_TRUE(label.style.wordWrap);
            EXPECT_FLOAT_EQ(label.position.x, 0);
            EXPECT_FLOAT_EQ(label.position.y, y);
            EXPECT_GT(label.position.height, 0);
            y += label.position.height;
        }
    }
    // Drawn by the engine's GUI pass on the device's screen.
    auto gui = std::make_shared<HeadlessConsoleGui>();
    MyDebug::SetGui(gui);
    Device::OverrideScreenSize(ScreenSize{1500, 800});
    game->StepFrames(1);
    EXPECT_EQ(gui->scrollView().width, 1200);
    ASSERT_FALSE(gui->labels().empty());
    EXPECT_EQ(gui->labels()[0].style.fontSize, 20);
}

}  // namespace
}  // namespace dino::test
