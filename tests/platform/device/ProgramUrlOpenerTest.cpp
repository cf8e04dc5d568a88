/*
 * Runs ProgramUrlOpener against real programs on a POSIX system: a small shell script that records
 * its arguments, and programs that do not exist. The opener does not wait for the program, so the
 * test polls for the script's output file, while log entries are checked right after the call.
 */
#include "platform/device/ProgramUrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log/Log.h"

using namespace dino;
namespace fs = std::filesystem;

namespace {

class ProgramUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Ids are reused, so
        // leftovers of an earlier run are removed first.
        dir_ = fs::temp_directory_path() / ("dino-opener-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::SetStderrEnabled(false);
        Log::SetStackTraces(false);
        listener_ = Log::AddListener([this](const LogEntry& e) { logged_.push_back(e); });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        Log::SetStderrEnabled(true);
        Log::SetStackTraces(true);
        fs::remove_all(dir_);
    }
    // A stand-in for xdg-open that writes its argument count and first argument, then renames the
    // file into place so the test never reads it half-written.
    fs::path WriteRecorderProgram() {
        fs::path program = dir_ / "fake-open";
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete before it is made executable and run. Inside it, $0 is the script's own path,
        // which puts the result next to it as "fake-open.out".
        std::ofstream(program)
            << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
        chmod(program.c_str(), 0755);
        return program;
    }
    // Waits up to 1000 times 10 ms, about ten seconds. If the file never appears the result is an
    // empty string, so the caller's comparison fails instead of the test hanging.
    static std::string WaitForFile(const fs::path& p) {
        // The opener runs detached; give it a generous while on a loaded machine.
        for (int i = 0; i < 1000 && !fs::exists(p); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    std::vector<LogEntry> logged_;
    int listener_ = 0;
};

}  // namespace

TEST_F(ProgramUrlOpenerTest, AddressArrivesAsOneArgumentWithNoShellInBetween) {
    fs::path program = WriteRecorderProgram();
    // Full of characters a shell would act on: spaces, quotes, a semicolon, an ampersand, a pipe,
    // a star and two kinds of command substitution. Passing through one would split or change the
    // text, whereas the script must report one argument, equal to the address.
    const std::string address = "https://example.com/?q=$(touch pwned);rm -rf x&y=`id`|cat 'a' \"b\" *";
    ProgramUrlOpener(program.string())(address);
    EXPECT_EQ(WaitForFile(dir_ / "fake-open.out"), "1\n" + address + "\n");
    // The substitution in the address would create this file in the working directory if a shell
    // ran it.
    EXPECT_FALSE(fs::exists("pwned"));
    ASSERT_FALSE(logged_.empty());
    EXPECT_EQ(logged_.back().level, LogLevel::Info) << logged_.back().message;
}

// Tries a full path and a bare name that has to be searched for in PATH. Both failures must be
// logged by the time the call returns, as nothing here waits for them.
TEST_F(ProgramUrlOpenerTest, MissingProgramIsAnErrorNamingIt) {
    ProgramUrlOpener((dir_ / "no-such-opener").string())("https://example.com/");
    ProgramUrlOpener("dino-no-such-opener-in-path")("https://example.com/");
    ASSERT_EQ(logged_.size(), 2u);
    for (auto& e : logged_) {
        EXPECT_EQ(e.level, LogLevel::Error);
        EXPECT_NE(e.message.find("no-such-opener"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find("https://example.com/"), std::string::npos) << e.message;
    }
}
