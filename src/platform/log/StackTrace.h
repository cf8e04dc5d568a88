#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dino {

// A caller's stack, taken as return addresses only: cheap enough for every log line. It becomes
// "file:line function" lines (innermost first, without the log's own frames, paths inside this
// repository relative to its root) only when ToString is called; the first call in a process reads
// the executable's debug info, which costs tens of megabytes and a noticeable pause, so only what
// is actually written out (an error on stderr, a debug console) pays for it.
class StackTrace {
  public:
    StackTrace() = default;
    // Empty when maxFrames <= 0 or the stack cannot be walked (the reason is written to stderr once).
    static StackTrace Capture(int maxFrames = 48);

    bool empty() const { return pcs_.empty(); }
    // Empty as well when the executable has no debug info. Thread-safe; one symbolisation at a time.
    std::string ToString() const;

  private:
    std::vector<uintptr_t> pcs_;
    int maxFrames_ = 0;
};

// StackTrace::Capture(maxFrames).ToString().
std::string CaptureStackTrace(int maxFrames = 48);

}  // namespace dino
