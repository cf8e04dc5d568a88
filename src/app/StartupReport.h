#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace dino {

// Where a cold start spends its time, for --startup-report: wall-clock marks from the moment the
// process was started (read from /proc, so the dynamic loader and static initialisers count too; the
// kernel gives that moment in 10 ms ticks) to the first finished frame. One line on stdout:
//     startup: 21 ms to main, runtime +182 ms, scene "title" +48 ms, first frame +31 ms = 282 ms
class StartupReport {
  public:
    StartupReport();

    // Milliseconds from the process's start to now (to within the kernel's tick).
    static double MillisecondsSinceProcessStart();

    void Mark(std::string phase);
    // The marks so far as one line, each phase's share after the time to main.
    std::string Format() const;

  private:
    using Clock = std::chrono::steady_clock;
    struct Phase {
        std::string name;
        Clock::time_point at;
    };
    double toMain_;  // process start to this report's making, ms
    Clock::time_point made_;
    std::vector<Phase> phases_;
};

}  // namespace dino
