#pragma once
#include <string>

namespace dino {

// The analytics service's one operation the game needs: log an event by name, without parameters.
// A sink may throw; Analytic catches everything.
class IAnalyticsSink {
  public:
    virtual ~IAnalyticsSink() = default;
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace dino
