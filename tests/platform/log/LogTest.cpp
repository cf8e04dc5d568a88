/*
 * Exercises the static Log through its two outlets, listeners and stderr. Recorder stands in for a
 * listener and keeps copies of the entries, while GoogleTest's capture reads what goes to stderr.
 * The tests cover levels, stack traces, listener removal, logging from inside a listener, the
 * stderr filter and concurrent writers. Log's settings are shared by the whole process, so the
 * fixture silences stderr before each test and restores the settings afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

using namespace dino;

namespace {

// Collects what the log hands to its listeners; removes itself so tests never leak listeners.
class Recorder {
  public:
    // The listener captures `this`, so the recorder must stay in place while registered; its mutex
    // already rules out copying. id_ is declared last, so the mutex and the vector exist before
    // the first entry can arrive.
    Recorder() : id_(Log::AddListener([this](const LogEntry& e) { Push(e); })) {}
    ~Recorder() { Log::RemoveListener(id_); }
    int id() const { return id_; }
    // Returns a copy made under the lock, so a test can walk the entries while other threads may
    // still log.
    std::vector<LogEntry> entries() {
        std::lock_guard lk(mu_);
        return entries_;
    }

  private:
    void Push(const LogEntry& e) {
        std::lock_guard lk(mu_);
        entries_.push_back(e);
    }
    std::mutex mu_;
    std::vector<LogEntry> entries_;
    int id_;
};

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    // Puts back all three settings whatever the test changed, so that no test depends on the one
    // before it.
    void TearDown() override {
        Log::SetStderrEnabled(true);
        Log::SetStderrLevel(LogLevel::Info);
        Log::SetStackTraces(true);
    }
};

// Kept out of line so that it has a stack frame of its own for the trace test to find by name.
[[gnu::noinline]] void WarnFromHelperInLogTest(std::string_view text) {
    Log::Warning(text);
    asm volatile("");  // keeps the call from becoming a tail call, which would drop this frame
}

std::string FirstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

}  // namespace

TEST_F(LogTest, ListenerReceivesLevelAndText) {
    struct Case {
        void (*call)(std::string_view);
        LogLevel level;
    } cases[] = {
        {&Log::Info, LogLevel::Info},
        {&Log::Warning, LogLevel::Warning},
        {&Log::Error, LogLevel::Error},
        {[](std::string_view m) { Log::Exception(m); }, LogLevel::Exception},
    };
    Recorder rec;
    for (auto& c : cases) c.call("message " + std::string(Log::LevelName(c.level)));
    auto got = rec.entries();
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].level, cases[i].level);
        EXPECT_EQ(got[i].message, "message " + std::string(Log::LevelName(cases[i].level)));
    }
}

TEST_F(LogTest, ExceptionNamesItsTypeAndText) {
    Recorder rec;
    // The message is built from the readable type name and what(), joined by a colon.
    Log::Exception(std::out_of_range("index 7 past the end"));
    auto got = rec.entries();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].level, LogLevel::Exception);
    EXPECT_EQ(got[0].message, "std::out_of_range: index 7 past the end");
}

TEST_F(LogTest, TraceStartsAtTheCallerNotInsideTheLog) {
    Recorder rec;
    WarnFromHelperInLogTest("traced");
    auto got = rec.entries();
    ASSERT_EQ(got.size(), 1u);
    // Four claims about one trace: the top frame is the helper, it carries a source path relative
    // to the project, no frame comes from the log's own sources, and the test body still appears
    // further down.
    const std::string trace = got[0].stackTrace.ToString();
    std::string top = FirstLine(trace);
    EXPECT_NE(top.find("WarnFromHelperInLogTest"), std::string::npos) << trace;
    EXPECT_NE(top.find("tests/platform/log/LogTest.cpp:"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("src/platform/log/"), std::string::npos) << trace;
    EXPECT_NE(trace.find("LogTest_TraceStartsAtTheCallerNotInsideTheLog_Test::TestBody"), std::string::npos)
        << trace;
}

TEST_F(LogTest, TracesCanBeTurnedOff) {
    Recorder rec;
    Log::SetStackTraces(false);
    Log::Error("no trace wanted");
    auto got = rec.entries();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, "no trace wanted");
    EXPECT_TRUE(got[0].stackTrace.empty());
}

TEST_F(LogTest, RemovedListenerHearsNothingMore) {
    Recorder stays;
    auto leaves = std::make_unique<Recorder>();
    Log::Info("both");
    // Removes the listener while its recorder lives on, so its entries can still be read. The
    // recorder's destructor later calls RemoveListener again with the same id.
    Log::RemoveListener(leaves->id());
    Log::Info("one");
    EXPECT_EQ(leaves->entries().size(), 1u);
    ASSERT_EQ(stays.entries().size(), 2u);
    EXPECT_EQ(stays.entries()[1].message, "one");
}

TEST_F(LogTest, MessageLoggedByAListenerDoesNotReachListenersAgain) {
    Recorder rec;
    int calls = 0;
    // Logs from within a delivery, which would recurse without end if such messages were handed
    // out again. The inner warning reaches no listener at all: `rec` hears only "outer".
    int id = Log::AddListener([&](const LogEntry&) {
        ++calls;
        Log::Warning("from inside a listener");
    });
    Log::Info("outer");
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(rec.entries().size(), 1u);
    EXPECT_EQ(rec.entries()[0].message, "outer");
}

TEST_F(LogTest, StderrShowsLevelsFromTheMinimumOn) {
    const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception};
    Log::SetStderrEnabled(true);
    Log::SetStackTraces(false);
    // Tries each level against each minimum. With Warning as the minimum, the info line must be
    // missing and the other three present. The comparison relies on LogLevel's values rising with
    // severity.
    for (LogLevel minimum : levels) {
        Log::SetStderrLevel(minimum);
        testing::internal::CaptureStderr();
        for (LogLevel l : levels) Log::Write(l, "line");
        std::string out = testing::internal::GetCapturedStderr();
        for (LogLevel l : levels) {
            std::string line = "[" + std::string(Log::LevelName(l)) + "] line\n";
            EXPECT_EQ(out.find(line) != std::string::npos, l >= minimum)
                << "minimum " << Log::LevelName(minimum) << ", output:\n"
                << out;
        }
    }
}

TEST_F(LogTest, StderrCanBeSilencedWhileListenersStillHear) {
    Recorder rec;
    Log::SetStderrEnabled(false);
    testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(rec.entries().size(), 1u);
}

TEST_F(LogTest, StderrCarriesTheTraceOfErrors) {
    Log::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    Log::Error("with trace");
    std::string out = testing::internal::GetCapturedStderr();
    // Tests for a prefix: the trace must follow directly on the line after the message, and its
    // first frame must lie in this file.
    EXPECT_EQ(out.rfind("[error] with trace\n    at tests/platform/log/LogTest.cpp:", 0), 0u) << out;
}

TEST_F(LogTest, ConcurrentMessagesAllArriveWhole) {
    Recorder rec;
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) Log::Info("t" + std::to_string(t) + " #" + std::to_string(i));
        });
    // Once all threads are joined every Log::Info call has returned, so the 8 * 200 = 1600 entries
    // can be counted.
    for (auto& th : threads) th.join();
    auto got = rec.entries();
    ASSERT_EQ(got.size(), size_t{kThreads * kEach});
    // Holds the number expected next from each thread. Threads may interleave freely, but within
    // one the numbers must run 0, 1, 2 and so on; a lost, doubled or mangled message breaks the
    // comparison.
    std::vector<int> next(kThreads, 0);  // each thread's messages arrive in its own order
    for (auto& e : got) {
        // Skips the "t" and stops at the space, so "t3 #17" gives 3.
        int t = std::stoi(e.message.substr(1));
        EXPECT_EQ(e.message, "t" + std::to_string(t) + " #" + std::to_string(next[t]));
        ++next[t];
    }
}
