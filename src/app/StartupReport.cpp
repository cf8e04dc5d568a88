/*
 * Measures a start in two stretches with two clocks. The time before the report exists comes from
 * the kernel's record of the process start compared with the boot clock; everything after it comes
 * from steady_clock marks. Format joins them into one line, so the report should be made early in
 * main and marked in the order the phases end.
 */
#include "app/StartupReport.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace dino {

namespace {

// Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command name (field
// 2) may hold spaces, so the fields are counted from its closing parenthesis.
double ProcessStartSecondsAfterBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The last parenthesis is the right one, as the name may contain ")" too. Skipping it and the
    // space after it puts field 3 first in the stream.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // At 100 ticks a second, a field of 5000 means 50 seconds after boot. Too few fields end the
    // loop and give -1, the mark for "unknown".
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1;
}

// CLOCK_BOOTTIME also counts time spent suspended, as the kernel's start time does;
// CLOCK_MONOTONIC would fall short after a suspend.
double BootSecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// An unknown start gives 0, so the report then counts from its own making.
double StartupReport::MillisecondsSinceProcessStart() {
    const double start = ProcessStartSecondsAfterBoot();
    return start < 0 ? 0 : (BootSecondsNow() - start) * 1000;
}

// The members are initialised in the order they are declared, so the steady clock starts right
// after the time to main is taken.
StartupReport::StartupReport() : toMain_(MillisecondsSinceProcessStart()), made_(Clock::now()) {}

void StartupReport::Mark(std::string phase) {
    phases_.push_back({std::move(phase), Clock::now()});
}

std::string StartupReport::Format() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "startup: %.0f ms to main", toMain_);
    std::string line = buf;
    // Each phase runs from the mark before it, the first from made_. Marks 182 and 230 ms after
    // made_ print as +182 and +48; with 21 ms to main the total is 251 ms. Without marks the total
    // is just the time to main.
    Clock::time_point last = made_;
    for (const Phase& p : phases_) {
        std::snprintf(buf, sizeof buf, ", %s +%.0f ms", p.name.c_str(), Milliseconds(p.at - last));
        line += buf;
        last = p.at;
    }
    std::snprintf(buf, sizeof buf, " = %.0f ms", toMain_ + Milliseconds(last - made_));
    return line + buf;
}

}  // namespace dino
