#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log/StackTrace.h"

namespace dino {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // Where it was logged from; ToString() gives "file:line function" lines, innermost first. Empty
    // when traces are off. Symbolised only when read: a listener that ignores it costs nothing.
    StackTrace stackTrace;
};

// The engine log: every message goes to the listeners and to stderr (from a minimum level on).
// Thread-safe; listeners are called on the thread that logs, outside the log's own lock. A message
// logged from inside a listener goes to stderr only. Stderr shows the trace of errors and exceptions.
class Log {
  public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // The caller's stack in the format of LogEntry::stackTrace, whatever SetStackTraces says.
    static std::string StackTrace();

    // Returns an id for RemoveListener. A listener must not add or remove listeners.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void SetStderrLevel(LogLevel minimum);  // default Info
    static void SetStderrEnabled(bool enabled);
    static void SetStackTraces(bool enabled);  // default on
    static std::string_view LevelName(LogLevel level);
};

}  // namespace dino
