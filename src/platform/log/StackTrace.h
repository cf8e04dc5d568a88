#pragma once
#include <string>

namespace dino {

// The caller's stack as "file:line function" lines, innermost first, without the log's own frames.
// Paths inside this repository are shown relative to its root. Empty when the executable has no
// debug info (the reason is written to stderr once). Thread-safe; traces are taken one at a time.
std::string CaptureStackTrace(int maxFrames = 48);

}  // namespace dino
