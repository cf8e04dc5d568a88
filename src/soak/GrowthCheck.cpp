/*
 * Keeps the object counts of each scene's visits and reports a scene once when new highs come in
 * an unbroken row. Record is the only writer; the text methods read the same history through
 * visits.
 */
#include "soak/GrowthCheck.h"

#include <algorithm>

namespace dino {

bool GrowthCheck::Record(const std::string& scene, size_t liveCount) {
    auto& counts = visits_[scene];
    int& records = records_[scene];
    // Compared before the new count is stored, and a first visit is never a high. With a streak of
    // 4, the counts 812 830 851 874 899 give 0, 1, 2, 3, 4, so the fifth visit flags.
    const bool high = !counts.empty() && liveCount > *std::max_element(counts.begin(), counts.end());
    // A count that only equals the highest so far also ends the row.
    records = high ? records + 1 : 0;
    counts.push_back(liveCount);
    if (records < streak_ || flagged_[scene]) return false;
    flagged_[scene] = true;
    return true;
}

const std::vector<size_t>& GrowthCheck::visits(const std::string& scene) const {
    static const std::vector<size_t> none;
    auto it = visits_.find(scene);
    return it == visits_.end() ? none : it->second;
}

std::string GrowthCheck::Describe(const std::string& scene) const {
    std::string text = scene + ":";
    for (size_t c : visits(scene)) text += " " + std::to_string(c);
    return text;
}

std::string GrowthCheck::Summary(const std::string& scene) const {
    const auto& counts = visits(scene);
    // front, back and the minimum below need at least one entry.
    if (counts.empty()) return scene + ": no entries";
    auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    return scene + ": " + std::to_string(counts.size()) + " entries, live objects " +
           std::to_string(counts.front()) + " first, " + std::to_string(*low) + ".." + std::to_string(*high) +
           ", " + std::to_string(counts.back()) + " last";
}

}  // namespace dino
