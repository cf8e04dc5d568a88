#pragma once
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Script.h"

namespace dino {

// The on-screen debug console: an object carrying it captures every engine log line with its stack
// trace, coloured by severity, into the MyDebug panel it adds to its own object. Lines may arrive on
// any thread that logs: a line from another thread waits in a locked queue and is handled on the
// main thread (the one that woke the console) at its next log line or Update, in arrival order, so
// the fields below are only ever touched there.
class TestConsole : public Script {
    DINO_COMPONENT(TestConsole)
  public:
    std::string output;  // the last captured message, with colour markup
    std::string stack;   // its stack trace, with colour markup
    bool isLog = true;
    bool isWarning = true;
    bool isError = true;
    bool isException = true;

    static constexpr const char* kErrorColor = "<color=#A90404FF>";
    static constexpr const char* kWarningColor = "<color=#FFD800FF>";
    static constexpr const char* kLogColor = "<color=#000000FF>";
    static constexpr const char* kExceptionColor = "<color=#A90404FF>";

    // The receiver of the engine's log stream; main thread.
    void HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel type);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Link;  // shared with the log listener, which may outlive this script by one call
    void HandleWaiting();
    std::shared_ptr<Link> m_Link;
    int m_Listener = 0;
};

}  // namespace dino
