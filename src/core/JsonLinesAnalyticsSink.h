#pragma once
#include <filesystem>
#include <string>

#include "core/IAnalyticsSink.h"

namespace dino {

// The default analytics sink: appends one JSON line per event, {"event": name, "seconds": s}, to
// "analytics.jsonl" in the user data folder (or the given file). It sends nothing off the device and
// records no identifier of the device or the child: the name and the seconds since the game started.
// Throws std::runtime_error, naming the file, when there is no folder or the line cannot be written.
class JsonLinesAnalyticsSink final : public IAnalyticsSink {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Empty: the user data folder of the moment of each event.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file = {});
    void LogEvent(const std::string& name) override;
    // Where the next event goes; empty when there is no user data folder.
    std::filesystem::path file() const;

  private:
    std::filesystem::path file_;
};

}  // namespace dino
