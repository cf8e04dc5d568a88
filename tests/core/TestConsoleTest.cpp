/*
 * Follows log lines on their way to the on-screen console. TestConsole listens to the log, filters
 * and colours each line by severity and hands it to MyDebug, which numbers the lines, keeps the
 * newest ones and draws them through an IConsoleGui. The list of lines is shared by all consoles
 * and outlives them, so tests note the newest number before they act and look only at what came
 * later. Lines from the main thread show up at once, while those from other threads wait until the
 * main thread runs a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CoreFixture.h"
#include "core/ConsoleLog.h"
#include "core/HeadlessConsoleGui.h"
#include "core/MyDebug.h"
#include "core/TestConsole.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace dino::test {
namespace {

using TestConsoleTest = CoreTest;

// The number of the newest line, 0 before any.
uint64_t Newest() {
    // The number keeps growing when old lines are dropped at the bound, while the size of the list
    // stops there, so only the number can mark a point in time.
    return MyDebug::lines().empty() ? 0 : MyDebug::lines().back().number;
}

// Entries (name, message) numbered after `from`.
std::vector<std::pair<std::string, std::string>> EntriesSince(uint64_t from) {
    // Copies the text out, so the result stays valid when more lines arrive or old ones are
    // dropped.
    std::vector<std::pair<std::string, std::string>> out;
    for (const ConsoleLog::Line& line : MyDebug::lines())
        if (line.number > from) out.emplace_back(line.name, line.message);
    return out;
}

TEST_F(TestConsoleTest, StartUpEntryNamesTheFlags) {
    const uint64_t from = Newest();
    // Only two flags are given. isLog and isError keep their defaults, which the expected text
    // below shows to be on.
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
    // Rows that switch off one flag and log another severity show that a flag drops only its own
    // kind. Errors and exceptions share a colour but not a flag.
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
            // The chain of conditions yields a reference to the chosen member, so the assignment
            // at its end switches off that one flag. A name that matches none of the first three
            // falls through to isException.
            std::string f = c.flagOff;
            (f == "isLog"       ? console->isLog
             : f == "isWarning" ? console->isWarning
             : f == "isError"   ? console->isError
                                : console->isException) = false;
        }
        const std::string text = "line " + std::to_string(++n);
        // Taken after the console is added, because its start-up entry would otherwise be counted
        // with the line under test.
        const uint64_t from = Newest();
        Log::Write(c.level, text);
        auto entries = EntriesSince(from);
        if (!c.color) {
            EXPECT_TRUE(entries.empty()) << text;
            // A dropped line is kept as plain text; a listed one is kept with its colour tags.
            EXPECT_EQ(console->output, text) << "the last line is kept even when it is not listed";
        } else {
            ASSERT_EQ(entries.size(), 1u) << text;
            EXPECT_EQ(entries[0].first, c.color + text + "</color>");
            EXPECT_EQ(console->output, entries[0].first);
            EXPECT_TRUE(entries[0].second.starts_with(c.color)) << "the stack trace is coloured too";
            EXPECT_TRUE(entries[0].second.ends_with("</color>"));
            // The opening tag has 17 characters and "</color>" has 8, so anything longer than 25
            // has a trace between the tags.
            EXPECT_GT(entries[0].second.size(), std::string(c.color).size() + 8) << "with the trace itself";
        }
        // Destroyed at once, not at the end of the frame: a console still listening would list the
        // next line a second time and break the count of one.
        DestroyImmediate(go);
    }
    // A destroyed console captures nothing more.
    const uint64_t from = Newest();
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
    // The division drops the remainder: 1280 gives 1, 1440 gives exactly 2 and 700 gives 0. With 0
    // the label width and font size are 0 too, yet each label must still get a height above 0.
    for (Case c : {Case{1280, 720, 1}, Case{1440, 900, 2}, Case{700, 400, 0}}) {
        HeadlessConsoleGui gui;
        panel->DrawPanel(gui, c.width, c.height);
        const auto& lines = MyDebug::lines();
        const auto n = lines.size();
        EXPECT_EQ(gui.scrollView(), (Rect{0, 0, 0.8f * c.width, 0.5f * c.height}));
        // The scrolled area allows a flat 300 per entry plus one spare, whatever the labels really
        // measure: three entries give 1200.
        EXPECT_EQ(gui.content(), (Rect{0, 0, 0.8f * c.width, 300.f * (n + 1)}));
        ASSERT_EQ(gui.labels().size(), n);
        float y = 50;
        for (size_t i = 0; i < n; ++i) {
            const auto& label = gui.labels()[i];
            EXPECT_EQ(label.text, " <" + std::to_string(lines[i].number) + "> " + lines[i].name + " : " +
                                      lines[i].message);
            // Numbers without a gap show that no line was lost or swapped between arrival and
            // drawing.
            if (i > 0) EXPECT_EQ(lines[i].number, lines[i - 1].number + 1) << "in arrival order";
            EXPECT_FLOAT_EQ(label.style.fixedWidth, 600.f * c.k);
            EXPECT_EQ(label.style.fontSize, 10 * c.k);
            EXPECT_TRUE(label.style.wordWrap);
            EXPECT_FLOAT_EQ(label.position.x, 0);
            EXPECT_FLOAT_EQ(label.position.y, y);
            EXPECT_GT(label.position.height, 0);
            // Each label starts where the one above ends, so the expected position has to add up
            // the real heights.
            y += label.position.height;
        }
    }
    // Drawn by the engine's GUI pass on the device's screen.
    auto gui = std::make_shared<HeadlessConsoleGui>();
    MyDebug::SetGui(gui);
    // A width of 1500 gives a view 0.8 x 1500 = 1200 wide and k = 2, hence the font size of 20
    // below.
    Device::OverrideScreenSize(ScreenSize{1500, 800});
    game->StepFrames(1);
    EXPECT_EQ(gui->scrollView().width, 1200);
    ASSERT_FALSE(gui->labels().empty());
    EXPECT_EQ(gui->labels()[0].style.fontSize, 20);
}

// Counts the measurements of a headless GUI.
class CountingGui final : public IConsoleGui {
  public:
    Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& content) override {
        // One GUI serves several passes and must hold one label per line after each, so the inner
        // GUI has to be told when a pass begins.
        return inner.BeginScrollView(position, scroll, content);
    }
    void EndScrollView() override {}
    float CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) override {
        // Counted and then passed on, so the panel gets the same heights as from a plain headless
        // GUI.
        ++measured;
        return inner.CalcHeight(style, text, width);
    }
    void Label(const Rect& position, const std::string& text, const ConsoleLabelStyle& style) override {
        inner.Label(position, text, style);
    }
    HeadlessConsoleGui inner;
    size_t measured = 0;
};

// A line is measured when it first shows and again only when the layout changes, never on every pass.
TEST_F(TestConsoleTest, EachLineIsMeasuredOncePerLayout) {
    SceneObject* go = SceneObject::Create("Console");
    go->AddComponent<TestConsole>();
    MyDebug* panel = go->GetComponent<MyDebug>();
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    CountingGui gui;
    uint64_t drawnUpTo = 0;
    struct Pass {
        int width;
        const char* added;  // logged before the pass; nullptr: nothing
        bool layoutChanged;
    };
    // The first pass measures every line as none has a height yet, the second none, and the third
    // only the added line. Going from 1280 to 1440 changes k from 1 to 2, so every line is
    // measured again, and the last pass measures none.
    for (const Pass& p :
         {Pass{1280, nullptr, true}, Pass{1280, nullptr, false}, Pass{1280, "one more", false},
          Pass{1440, nullptr, true}, Pass{1440, nullptr, false}}) {
        if (p.added) Log::Info(p.added);
        const size_t kept = MyDebug::lines().size();
        // The difference of the numbers equals the count of new lines, as numbers have no gaps and
        // the few lines here stay within the bound.
        const uint64_t arrived = Newest() - drawnUpTo;  // lines not drawn yet
        drawnUpTo = Newest();
        gui.measured = 0;
        panel->DrawPanel(gui, p.width, 720);
        EXPECT_EQ(gui.measured, p.layoutChanged ? kept : arrived) << p.width << (p.added ? p.added : "");
        if (p.added) EXPECT_GE(arrived, 1u);
        ASSERT_EQ(gui.inner.labels().size(), kept);
        // The stored heights are the ones measured for this layout.
        HeadlessConsoleGui fresh;
        const auto& last = gui.inner.labels().back();
        // Measuring again with the label's own style and width would expose a height left over
        // from the earlier layout.
        EXPECT_FLOAT_EQ(last.position.height, fresh.CalcHeight(last.style, last.text, last.position.width));
    }
}

TEST_F(TestConsoleTest, TheLogKeepsOnlyItsNewestLines) {
    SceneObject* go = SceneObject::Create("Console");
    go->AddComponent<TestConsole>();
    MyDebug* panel = go->GetComponent<MyDebug>();
    const uint64_t from = Newest();
    // More than the bound, some before the main thread takes any in and some after.
    const size_t total = 2 * ConsoleLog::kCapacity + 100;
    for (size_t i = 0; i < total; ++i) {
        MyDebug::Add("name " + std::to_string(i), "message");
        // By now kCapacity + 51 lines were added, so asking for them must already trim the list.
        // The kCapacity + 49 that follow push out the rest of the first batch.
        if (i == ConsoleLog::kCapacity + 50) EXPECT_EQ(MyDebug::lines().size(), ConsoleLog::kCapacity);
    }
    HeadlessConsoleGui gui;
    panel->DrawPanel(gui, 1280, 720);
    const auto& lines = MyDebug::lines();
    ASSERT_EQ(lines.size(), ConsoleLog::kCapacity);
    EXPECT_EQ(gui.labels().size(), ConsoleLog::kCapacity);
    EXPECT_EQ(gui.content().height, 300.f * (ConsoleLog::kCapacity + 1));
    // The oldest line kept is at index kCapacity + 100. Indexes start at 0 and numbers at from +
    // 1, hence the extra 1 in the number expected below: dropped lines still use up their numbers.
    const size_t first = total - ConsoleLog::kCapacity;
    EXPECT_EQ(lines.front().name, "name " + std::to_string(first));
    EXPECT_EQ(lines.front().number, from + first + 1);
    EXPECT_EQ(lines.back().name, "name " + std::to_string(total - 1));
    EXPECT_EQ(gui.labels().front().text,
              " <" + std::to_string(from + first + 1) + "> name " + std::to_string(first) + " : message");
}

// Lines logged on another thread while the main thread runs frames and draws the panel all reach it,
// in the order they were logged, and so do the main thread's own lines meanwhile.
TEST_F(TestConsoleTest, LinesFromAnotherThreadArriveWholeAndInOrder) {
    SceneObject* go = SceneObject::Create("Console");
    auto* console = go->AddComponent<TestConsole>();
    MyDebug* panel = go->GetComponent<MyDebug>();
    const uint64_t from = Newest();
    constexpr int kWorkerLines = 200;  // well within the bound
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kWorkerLines; ++i) Log::Info("worker " + std::to_string(i));
        // Set after the last line is logged, so the loop below cannot end while the worker still
        // has lines to write.
        done = true;
    });
    HeadlessConsoleGui gui;
    int mainLines = 0;
    // How often this runs depends on the threads' timing and may even be zero times, so the main
    // thread's lines are counted instead of fixed in advance.
    while (!done) {
        Log::Info("main " + std::to_string(mainLines++));
        game->StepFrames(1);
        panel->DrawPanel(gui, 1280, 720);
    }
    // Joined before the last frame, so that every line of the worker is already waiting when the
    // console takes them in.
    worker.join();
    game->StepFrames(1);  // the console takes in what is still waiting
    const std::string color = TestConsole::kLogColor;
    std::vector<std::string> fromWorker, fromMain;
    // How the two threads' lines mix differs from run to run. Splitting them by name checks only
    // the order within each thread.
    for (const auto& [name, message] : EntriesSince(from)) {
        if (name.starts_with(color + "worker ")) fromWorker.push_back(name);
        if (name.starts_with(color + "main ")) fromMain.push_back(name);
    }
    ASSERT_EQ(fromWorker.size(), static_cast<size_t>(kWorkerLines));
    for (int i = 0; i < kWorkerLines; ++i)
        EXPECT_EQ(fromWorker[static_cast<size_t>(i)], color + "worker " + std::to_string(i) + "</color>");
    ASSERT_EQ(fromMain.size(), static_cast<size_t>(mainLines));
    for (int i = 0; i < mainLines; ++i)
        EXPECT_EQ(fromMain[static_cast<size_t>(i)], color + "main " + std::to_string(i) + "</color>");
    EXPECT_EQ(console->output, EntriesSince(from).back().first) << "the last line taken in";
}

// A line from another thread touches nothing of the console there: it waits until the main thread
// runs the console.
TEST_F(TestConsoleTest, ALineFromAnotherThreadIsHandledOnTheMainThread) {
    SceneObject* go = SceneObject::Create("Console");
    auto* console = go->AddComponent<TestConsole>();
    Log::Info("on the main thread");
    const std::string before = console->output;
    const uint64_t from = Newest();
    std::thread([] {
        Log::Warning("from a worker 1");
        Log::Error("from a worker 2");
    }).join();
    // The worker has ended, so both of its lines are logged, yet neither the console nor the list
    // has changed: they are still waiting.
    EXPECT_EQ(console->output, before);
    EXPECT_TRUE(EntriesSince(from).empty());
    // One frame takes in both waiting lines, in the order they were logged, so the second one ends
    // up as the last output.
    game->StepFrames(1);
    const auto entries = EntriesSince(from);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, std::string(TestConsole::kWarningColor) + "from a worker 1</color>");
    EXPECT_EQ(entries[1].first, std::string(TestConsole::kErrorColor) + "from a worker 2</color>");
    EXPECT_EQ(console->output, entries[1].first);
}

}  // namespace
}  // namespace dino::test
