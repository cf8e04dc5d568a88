/*
 * Collects log entries through a listener bound to this object until its destructor removes it,
 * with one mutex guarding the list.
 */
#include "harness/LogLines.h"

namespace dino::test {

LogLines::LogLines() {
    id_ = Log::AddListener([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        lines_.push_back(e);
    });
}

LogLines::~LogLines() {
    Log::RemoveListener(id_);
}

int LogLines::Count(LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // An entry adds at most 1, however often it contains the text; empty text matches every
    // message.
    for (const auto& e : lines_) n += e.level == level && e.message.find(text) != std::string::npos;
    return n;
}

std::vector<LogEntry> LogLines::All() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace dino::test
