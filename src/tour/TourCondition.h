#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace dino {

// A check a tour makes of the running game. Written in JSON:
//   {"field": "Player_Controller._State", "object": "Player", "equals": "Walk"}   (also "differs",
//   "near": 1.5 with "within": 0.1), {"exists": path}, {"active": path}, {"seen": path},
//   {"position": path, "near": [x, y], "within": 0.2}, {"state": path, "equals": "Walk"} (the
//   animator's current state; also "differs"), {"facing": path, "equals": "left"}, {"scene": "title"},
//   {"clipStarted": "name"} (since the previous step began), {"audible": path, "near": 0.5} (the
//   volume its sound is heard at: source, category and master gains; "within" 0.01),
//   {"log": "text"}, {"all": [...]}, {"any": [...]}, {"not": {...}}
class TourCondition {
  public:
    virtual ~TourCondition() = default;
    // True when the condition holds; otherwise `why` says what was found instead.
    virtual bool Holds(std::string& why) const = 0;

    // Null with `error` naming the JSON path when the text is not a condition.
    static std::unique_ptr<TourCondition> Parse(const nlohmann::json& j, const std::string& path,
                                                std::string& error);
};

// What the conditions "clip started since the previous step" and "the log contains" look back on.
class TourRecord {
  public:
    // A new step begins: clips started before the step before it are old.
    static void MarkStep();
    static double stepStartTime();
    static double previousStepStartTime();
    static bool LogContains(const std::string& text);  // since the tour started
    static void Start();
    static void Stop();
};

}  // namespace dino
