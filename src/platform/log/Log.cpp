// Placeholder until the full log lands: stderr only.
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace dino {
namespace {
struct State {
    std::mutex mu;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrOn = true;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::Exception(std::string_view m) { Write(LogLevel::Exception, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry e{level, std::string(message), {}};
    std::vector<Listener> copy;
    {
        std::lock_guard lk(S().mu);
        if (S().stderrOn && level >= S().stderrLevel)
            std::fprintf(stderr, "[%s] %s\n", LevelName(level).data(), e.message.c_str());
        for (auto& [id, l] : S().listeners) copy.push_back(l);
    }
    for (auto& l : copy) l(e);
}

int Log::AddListener(Listener l) {
    std::lock_guard lk(S().mu);
    S().listeners.emplace_back(S().nextId, std::move(l));
    return S().nextId++;
}
void Log::RemoveListener(int id) {
    std::lock_guard lk(S().mu);
    std::erase_if(S().listeners, [id](auto& p) { return p.first == id; });
}
void Log::SetStderrLevel(LogLevel m) { S().stderrLevel = m; }
void Log::SetStderrEnabled(bool on) { S().stderrOn = on; }
void Log::SetStackTraces(bool) {}
std::string_view Log::LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}
}  // namespace dino
