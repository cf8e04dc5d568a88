/*
 * Sends named events to one replaceable sink and turns whatever the sink throws into an info line.
 */
#include "core/Analytic.h"

#include <exception>

#include "core/IAnalyticsSink.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "platform/log/Log.h"

namespace dino {

namespace {
// The default sink is made on first use; the reference returned lets SetSink replace the stored
// pointer.
std::shared_ptr<IAnalyticsSink>& Sink() {
    static std::shared_ptr<IAnalyticsSink> sink = std::make_shared<JsonLinesAnalyticsSink>();
    return sink;
}
}  // namespace

void Analytic::SetSink(std::shared_ptr<IAnalyticsSink> sink) {
    Sink() = sink ? std::move(sink) : std::make_shared<JsonLinesAnalyticsSink>();
}

void Analytic::LogEvent(const std::string& name) {
    try {
        Sink()->LogEvent(name);
    } catch (const std::exception& e) {
        Log::Info(kFailurePrefix + std::string(e.what()));
    } catch (...) {
        Log::Info(std::string(kFailurePrefix) + "unknown failure");
    }
}

}  // namespace dino
