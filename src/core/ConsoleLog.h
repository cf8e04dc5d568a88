#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace dino {

// The debug console's lines: taken in from any thread, kept and laid out on the main thread.
// At most kCapacity lines are kept, the oldest dropped first, so a chatty session cannot grow the log
// (or the panel's pass over it) without end; lines waiting for the main thread are bounded the same
// way. Each line's label is built once and measured once per layout.
class ConsoleLog {
  public:
    static constexpr size_t kCapacity = 512;  // lines

    struct Line {
        uint64_t number = 0;  // 1 for the process's first line; dropped lines keep their numbers
        std::string name;
        std::string message;
        std::string label;  // " <number> name : message"
        // The label's height at the width and font size it was last measured for (a width of -1:
        // not measured yet).
        float height = 0;
        float measuredWidth = -1;
        int measuredFontSize = -1;
    };

    // Any thread.
    void Add(std::string name, std::string message);

    // Main thread: the lines kept, oldest first, with those that arrived since the last call.
    std::deque<Line>& lines();

    // The process's log, the one MyDebug shows.
    static ConsoleLog& Shared();

  private:
    struct Waiting {
        uint64_t number;
        std::string name;
        std::string message;
    };

    std::mutex mutex_;
    std::deque<Waiting> waiting_;  // guarded by mutex_
    uint64_t next_ = 1;            // guarded by mutex_
    std::deque<Line> lines_;       // main thread only
};

}  // namespace dino
