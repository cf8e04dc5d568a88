#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace dino::test {

// The log's lines while it lives (a listener for the length of a test).
class LogLines {
  public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Lines of that level containing `text`.
    int Count(LogLevel level, const std::string& text = {}) const;
    std::vector<LogEntry> All() const;

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> lines_;
    int id_;
};

}  // namespace dino::test
