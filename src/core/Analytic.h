#pragma once
#include <memory>
#include <string>

namespace dino {

class IAnalyticsSink;

// The single point through which events reach the analytics sink. A sink that is missing or fails
// never disturbs the game: every failure ends in one info line behind kFailurePrefix.
class Analytic {
  public:
    static constexpr const char* kFailurePrefix = "Analytic: event not logged: ";
    static void LogEvent(const std::string& name);
    // nullptr restores the default sink (JsonLinesAnalyticsSink in the user data folder).
    static void SetSink(std::shared_ptr<IAnalyticsSink> sink);
};

}  // namespace dino
