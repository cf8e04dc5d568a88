/*
 * Sends each message through Write, which picks the outputs, builds one LogEntry and hands it to
 * stderr first and then to the listeners. Shared settings live in one State: its mutex guards the
 * listener list, the id counter and the stderr output, while the switches are atomics read without
 * it. Listeners run on a snapshot of the list with the mutex released, so they can log in turn. A
 * per-thread flag keeps such nested messages away from the listeners.
 */
#include "platform/log/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/log/StackTrace.h"

namespace dino {
namespace {

using ListenerList = std::vector<std::pair<int, Log::Listener>>;

struct State {
    std::mutex mu;
    // Copy-on-write: a message takes a snapshot without copying every std::function.
    std::shared_ptr<const ListenerList> listeners = std::make_shared<ListenerList>();
    int nextId = 1;
    std::atomic<LogLevel> stderrLevel{LogLevel::Info};
    std::atomic<bool> stderrOn{true};
    std::atomic<bool> traces{true};
};

// Built on first use, so logging works even from another file's static initialiser.
State& S() {
    static State s;
    return s;
}

// Set while this thread runs the listeners: a listener that logs goes to stderr only, otherwise
// the console listener logging its own trouble would recurse forever.
thread_local bool tInsideListeners = false;

std::shared_ptr<const ListenerList> Listeners() {
    std::lock_guard lk(S().mu);
    return S().listeners;
}

// Relies on LogLevel being declared in order of rising severity.
bool WantsStderr(LogLevel level) {
    return S().stderrOn && level >= S().stderrLevel;
}

// Info and warning lines stay one line on stderr; errors carry their trace there too.
bool StderrShowsTrace(LogLevel level) {
    return level >= LogLevel::Error;
}

void PrintToStderr(const LogEntry& e) {
    std::string text = "[" + std::string(Log::LevelName(e.level)) + "] " + e.message + "\n";
    if (StderrShowsTrace(e.level)) {
        const std::string trace = e.stackTrace.ToString();
        size_t start = 0;
        while (start < trace.size()) {
            size_t end = trace.find('\n', start);
            if (end == std::string::npos) end = trace.size();
            text += "    at " + trace.substr(start, end - start) + "\n";
            // Steps over the newline, so a trace ending in one adds no blank line: for "a\nb\n"
            // start goes 0, 2, 4 and the loop stops.
            start = end + 1;
        }
    }
    std::lock_guard lk(S().mu);  // whole lines from concurrent threads
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// Takes the caller's snapshot, so a listener removed by another thread meanwhile may still get
// this one message. What it captures must outlive such a call.
void CallListeners(const ListenerList& list, const LogEntry& e) {
    tInsideListeners = true;
    for (auto& [id, listener] : list) {
        // An exception must not escape: it would skip the remaining listeners and leave
        // tInsideListeners set, cutting this thread off from them for good. The report uses
        // fprintf directly instead of going back through the log.
        try {
            listener(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "[log] listener %d threw: %s\n", id, ex.what());
        } catch (...) {
            std::fprintf(stderr, "[log] listener %d threw a non-standard exception\n", id);
        }
    }
    tInsideListeners = false;
}

// typeid on the reference yields the thrown object's dynamic type, not std::exception. The
// demangled name is malloc'ed, hence the free deleter; if demangling fails the raw name is used.
std::string TypeName(const std::exception& e) {
    const char* raw = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(raw);
}

}  // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, TypeName(e) + ": " + e.what());
}
void Log::Exception(std::string_view m) {
    Write(LogLevel::Exception, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    const bool nested = tInsideListeners;
    std::shared_ptr<const ListenerList> list = nested ? nullptr : Listeners();
    const bool toListeners = list && !list->empty();
    const bool toStderr = WantsStderr(level);
    // Leaves before the message is copied or a stack walked, so a message nobody wants stays
    // cheap.
    if (!toListeners && !toStderr) return;

    LogEntry entry{level, std::string(message), {}};
    // An info or warning line bound for stderr alone shows no trace, so none is captured. The
    // dino:: prefix is needed because Log::StackTrace, the method, hides the type here.
    if (S().traces && (toListeners || StderrShowsTrace(level)))
        entry.stackTrace = dino::StackTrace::Capture();
    if (toStderr) PrintToStderr(entry);
    if (toListeners) CallListeners(*list, entry);
}

std::string Log::StackTrace() {
    return CaptureStackTrace();
}

int Log::AddListener(Listener l) {
    std::lock_guard lk(S().mu);
    // Changes a copy and swaps the pointer, because a Write on another thread may be iterating
    // over the old list.
    auto next = std::make_shared<ListenerList>(*S().listeners);
    next->emplace_back(S().nextId, std::move(l));
    S().listeners = std::move(next);
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
    // listener.
    return S().nextId++;
}

void Log::RemoveListener(int id) {
    std::lock_guard lk(S().mu);
    auto next = std::make_shared<ListenerList>(*S().listeners);
    std::erase_if(*next, [id](auto& p) { return p.first == id; });
    S().listeners = std::move(next);
}

void Log::SetStderrLevel(LogLevel m) {
    S().stderrLevel = m;
}
void Log::SetStderrEnabled(bool on) {
    S().stderrOn = on;
}
void Log::SetStackTraces(bool on) {
    S().traces = on;
}

std::string_view Log::LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

}  // namespace dino
