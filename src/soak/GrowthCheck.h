#pragma once
#include <map>
#include <string>
#include <vector>

namespace dino {

// Watches the number of live engine objects each time a scene is entered. A scene entered again
// should start from the same count: what its last visit made is gone and the long-lived managers
// hold what they held. Caches that fill as the game is played (one sound source per clip heard so
// far) raise it a few times and then stop, and what is still fading out at a switch makes it wobble;
// a leak raises it on visit after visit. So a scene is flagged when its count has set a new high on
// each of its last `streak` visits.
class GrowthCheck {
  public:
    explicit GrowthCheck(int streak = 4) : streak_(streak) {}

    // One entry of `scene` with `liveCount` objects; true when this visit makes it grow (once a
    // scene is flagged it is not flagged again).
    bool Record(const std::string& scene, size_t liveCount);
    // The counts of every visit of the scene, oldest first.
    const std::vector<size_t>& visits(const std::string& scene) const;
    // "Forest: 812 830 851 874 899" for a message.
    std::string Describe(const std::string& scene) const;
    // "Forest: 5 entries, 812 first, 812..899, 899 last" for a summary.
    std::string Summary(const std::string& scene) const;
    const std::map<std::string, std::vector<size_t>>& scenes() const { return visits_; }

  private:
    int streak_;
    std::map<std::string, std::vector<size_t>> visits_;
    std::map<std::string, int> records_;  // new highs in a row up to the latest visit
    std::map<std::string, bool> flagged_;
};

}  // namespace dino
