/*
 * Gives each settings test its own folder path and a record of the warnings and errors logged.
 * SetUp empties the path without creating the folder, so a store can be tested on a missing one,
 * and TearDown puts the global log switches back. The helpers read and write files directly, so
 * checks do not rely on the store itself.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace dino::test {

// A fresh data folder per test and the warnings and errors logged meanwhile.
class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("dino-settings-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(dir_);
        Log::SetStderrEnabled(false);
        Log::SetStackTraces(false);
        listener_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level != LogLevel::Info) logged_.push_back(e);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        Log::SetStderrEnabled(true);
        Log::SetStackTraces(true);
        std::error_code ec;
        // A test may have taken away the write permission, which would stop the removal. The error
        // code keeps a missing folder from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path file() const { return dir_ / "settings.json"; }

    // Binary, so damaged texts compare byte for byte. A missing file reads as an empty string.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::set<std::string> FolderNames() const {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }
    // The one warning or error logged, or a failure naming what was logged instead.
    LogEntry OnlyLogged(LogLevel level) const {
        EXPECT_EQ(logged_.size(), 1u);
        for (auto& e : logged_) EXPECT_EQ(e.level, level) << e.message;
        // The checks above do not stop the test, so an empty record must not be indexed.
        return logged_.empty() ? LogEntry{} : logged_[0];
    }

    std::filesystem::path dir_;
    std::vector<LogEntry> logged_;
    int listener_ = 0;
};

}  // namespace dino::test
