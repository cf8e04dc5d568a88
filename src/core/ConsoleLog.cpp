/*
 * Collects lines from any thread in a locked queue and moves them, numbered and labelled, into the
 * main thread's own list when that list is asked for.
 */
#include "core/ConsoleLog.h"

#include <utility>

namespace dino {

void ConsoleLog::Add(std::string name, std::string message) {
    std::lock_guard lock(mutex_);
    waiting_.push_back({next_++, std::move(name), std::move(message)});
    // The main thread would drop these on arrival anyway.
    if (waiting_.size() > kCapacity) waiting_.pop_front();
}

std::deque<ConsoleLog::Line>& ConsoleLog::lines() {
    std::deque<Waiting> arrived;
    {
        std::lock_guard lock(mutex_);
        // The swap keeps the lock short: labels are built after its release, without holding up
        // Add.
        arrived.swap(waiting_);
    }
    for (Waiting& w : arrived) {
        Line line;
        line.number = w.number;
        // Must come before name and message are moved out below.
        line.label = " <" + std::to_string(w.number) + "> " + w.name + " : " + w.message;
        line.name = std::move(w.name);
        line.message = std::move(w.message);
        lines_.push_back(std::move(line));
        if (lines_.size() > kCapacity) lines_.pop_front();
    }
    return lines_;
}

ConsoleLog& ConsoleLog::Shared() {
    static ConsoleLog log;
    return log;
}

}  // namespace dino
