#include "platform/log/StackTrace.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace dino {
namespace {

struct Frame {
    std::string file;  // empty when the frame has no line information
    int line = 0;
    std::string function;
};

struct Walk {
    std::vector<Frame> frames;
    int limit = 0;
};

// This file sits at <root>/src/platform/log/; frames from that folder are the log's own.
constexpr std::string_view kThisFile = __FILE__;
constexpr std::string_view kLogFolder = kThisFile.substr(0, kThisFile.rfind('/') + 1);
constexpr std::string_view kSourceRoot =
    kLogFolder.substr(0, kLogFolder.size() - sizeof("src/platform/log/") + 1);

void ReportOnce(void*, const char* msg, int errnum) {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    if (errnum > 0)
        std::fprintf(stderr, "[log] stack traces unavailable: %s (errno %d)\n", msg, errnum);
    else
        std::fprintf(stderr, "[log] stack traces unavailable: %s\n", msg);
}

// libbacktrace's own thread-safe mode relies on atomics in an uninstrumented library, which
// sanitizers cannot see; traces from several threads at once are rare, so one lock is simpler.
std::mutex gTraceMutex;

backtrace_state* State() {
    // Created once: libbacktrace cannot free a state. It reads the executable's debug sections at
    // its first symbolisation, which costs far more than a trace. Used under gTraceMutex only.
    static backtrace_state* state = backtrace_create_state(nullptr, /*threaded=*/0, ReportOnce, nullptr);
    return state;
}

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

int OnFrame(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto* walk = static_cast<Walk*>(data);
    if (!file && !function) return 0;  // no symbol at all (libc start-up, stripped libraries)
    // Normalised: clang records a file named relatively on its command line (as ccache names them)
    // as "<build>/../../src/...", g++ as written.
    walk->frames.push_back({file ? std::filesystem::path(file).lexically_normal().string() : "", line,
                            function ? Demangle(function) : "??"});
    return static_cast<int>(walk->frames.size()) >= walk->limit ? 1 : 0;
}

bool IsLogFrame(const Frame& f) {
    if (std::string_view(f.file).starts_with(kLogFolder)) return true;
    // This file and the frame's may be named one relatively, one absolutely: compare their folders' ends.
    const std::string folder = "/" + std::filesystem::path(f.file).parent_path().string() + "/";
    return folder.ends_with("/src/platform/log/");
}

// `root` is where the frames' own paths put the sources: this file's frame, less src/platform/log/...
std::string_view ShownPath(std::string_view file, std::string_view root) {
    if (!kSourceRoot.empty() && file.starts_with(kSourceRoot))
        file.remove_prefix(kSourceRoot.size());
    else if (!root.empty() && file.starts_with(root))
        file.remove_prefix(root.size());
    return file;
}

std::string_view SourceRootOf(const std::vector<Frame>& frames) {
    constexpr std::string_view kThisFromRoot = "src/platform/log/StackTrace.cpp";
    for (const Frame& f : frames)
        if (std::string_view file = f.file; file.ends_with(kThisFromRoot))
            return file.substr(0, file.size() - kThisFromRoot.size());
    return {};
}

int OnAddress(void* data, uintptr_t pc) {
    auto* pcs = static_cast<std::vector<uintptr_t>*>(data);
    pcs->push_back(pc);
    return pcs->size() >= pcs->capacity() ? 1 : 0;
}

}  // namespace

// The log's own frames come first, possibly interleaved with inlined library code; a few extra
// frames make room for them before the limit applies.
constexpr int kLogFramesAllowance = 16;

StackTrace StackTrace::Capture(int maxFrames) {
    StackTrace t;
    if (maxFrames <= 0) return t;
    t.maxFrames_ = maxFrames;
    t.pcs_.reserve(static_cast<size_t>(maxFrames + kLogFramesAllowance));
    std::lock_guard lk(gTraceMutex);
    backtrace_state* state = State();
    if (!state) return {};
    // Unwinding alone: no debug info is read (backtrace_simple also steps each address back into its
    // call instruction, as the symbolisation below expects).
    backtrace_simple(state, 0, OnAddress, ReportOnce, &t.pcs_);
    return t;
}

std::string StackTrace::ToString() const {
    if (pcs_.empty()) return {};
    Walk walk;
    walk.limit = maxFrames_ + kLogFramesAllowance;
    {
        std::lock_guard lk(gTraceMutex);
        backtrace_state* state = State();
        if (!state) return {};
        // One address may give several frames: the functions inlined at it, innermost first.
        for (const uintptr_t pc : pcs_) {
            if (static_cast<int>(walk.frames.size()) >= walk.limit) break;
            backtrace_pcinfo(state, pc, OnFrame, ReportOnce, &walk);
        }
    }

    size_t first = 0;
    for (size_t i = 0; i < walk.frames.size() && i < kLogFramesAllowance; ++i)
        if (IsLogFrame(walk.frames[i])) first = i + 1;

    const std::string_view root = SourceRootOf(walk.frames);
    std::string out;
    size_t end = std::min(walk.frames.size(), first + static_cast<size_t>(maxFrames_));
    for (size_t i = first; i < end; ++i) {
        const Frame& f = walk.frames[i];
        if (f.file.empty())
            out += "??";
        else
            (out += ShownPath(f.file, root)) += ':' + std::to_string(f.line);
        (out += ' ') += f.function;
        out += '\n';
    }
    return out;
}

std::string CaptureStackTrace(int maxFrames) {
    return StackTrace::Capture(maxFrames).ToString();
}

}  // namespace dino
