/*
 * Feeds log lines from any thread through one bounded queue into the MyDebug panel. Awake creates
 * the shared Link, registers the listener and makes sure the panel exists; the listener queues
 * each line, and HandleWaiting drains the queue on the owner thread, either from the listener
 * itself or from Update. HandleLog then filters by severity and colours what is left. OnDestroy
 * unhooks the listener and clears the link's console pointer.
 */
#include "core/TestConsole.h"

#include <deque>
#include <mutex>
#include <thread>

#include "core/ConsoleLog.h"
#include "core/MyDebug.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

// The listener's lambda holds its own shared_ptr to this, so a call still running after the script
// is gone finds a live mutex and queue.
struct TestConsole::Link {
    const std::thread::id owner = std::this_thread::get_id();  // the main thread
    std::mutex mutex;
    std::deque<LogEntry> waiting;    // guarded by mutex; at most ConsoleLog::kCapacity
    TestConsole* console = nullptr;  // owner thread only; null once the console is gone
};

namespace {
const char* Word(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void TestConsole::Awake() {
    m_Link = std::make_shared<Link>();
    m_Link->console = this;
    m_Listener = Log::AddListener([link = m_Link](const LogEntry& e) {
        {
            std::lock_guard lock(link->mutex);
            link->waiting.push_back(e);
            // When full, the oldest line is dropped to make room for the newest.
            if (link->waiting.size() > ConsoleLog::kCapacity) link->waiting.pop_front();
        }
        // On the main thread the line is handled at once, after the other threads' lines that came
        // before it; theirs wait for the main thread.
        if (std::this_thread::get_id() == link->owner && link->console) link->console->HandleWaiting();
    });
    if (!gameObject().GetComponent<MyDebug>()) gameObject().AddComponent<MyDebug>();
    MyDebug::Add("调试测试程序", std::string("已启动！") + "isLog : " + Word(isLog) +
                                     "; isWarning : " + Word(isWarning) + "; isError : " + Word(isError) +
                                     "; isException : " + Word(isException));
}

void TestConsole::Update() {
    HandleWaiting();
}

void TestConsole::OnDestroy() {
    Log::RemoveListener(m_Listener);
    m_Listener = 0;
    if (m_Link) m_Link->console = nullptr;
}

void TestConsole::HandleWaiting() {
    std::deque<LogEntry> arrived;
    {
        std::lock_guard lock(m_Link->mutex);
        // Swapping empties the queue and ends the lock before handling: other threads can go on
        // logging, and a line logged during handling does not lock the same non-recursive mutex
        // twice.
        arrived.swap(m_Link->waiting);
    }
    for (const LogEntry& e : arrived) HandleLog(e.message, e.stackTrace.ToString(), e.level);
}

void TestConsole::HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel type) {
    output = logString;
    stack = stackTrace;
    const char* color = nullptr;
    switch (type) {
        case LogLevel::Error:
            color = isError ? kErrorColor : nullptr;
            break;
        case LogLevel::Warning:
            color = isWarning ? kWarningColor : nullptr;
            break;
        case LogLevel::Info:
            color = isLog ? kLogColor : nullptr;
            break;
        case LogLevel::Exception:
            color = isException ? kExceptionColor : nullptr;
            break;
    }
    // No colour means this severity is switched off: output and stack keep the plain text, and the
    // panel gets nothing.
    if (!color) return;
    output = color + logString + "</color>";
    stack = color + stackTrace + "</color>";
    MyDebug::Add(output, stack);
}

DINO_REGISTER(TestConsole, Script) {
    t.Field("output", &TestConsole::output);
    t.Field("stack", &TestConsole::stack);
    t.Field("isLog", &TestConsole::isLog);
    t.Field("isWarning", &TestConsole::isWarning);
    t.Field("isError", &TestConsole::isError);
    t.Field("isException", &TestConsole::isException);
}

}  // namespace dino
