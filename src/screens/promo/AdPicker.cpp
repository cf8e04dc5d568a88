#include "screens/promo/AdPicker.h"

#include <algorithm>

#include "platform/math/Random.h"
#include "screens/promo/AdMessage.h"

namespace dino {

std::vector<int> AdPicker::RandomList(const AdMessage& message, AdStore store, int ownAppId, int maxNum) {
    if (maxNum <= 0) return {};
    std::vector<int> list;
    for (const AdItemMessage& item : message.ADItemMessages)
        if (item.RandomAd && !AddressOf(item, store).empty()) list.push_back(item.AppID);
    std::erase(list, ownAppId);
    const auto count = static_cast<size_t>(maxNum);
    while (list.size() > count) list.erase(list.begin() + Random::Range(0, static_cast<int>(list.size())));
    // One move a shown entry: a config's count may be anything up to INT_MAX, and that many moves
    // froze the panel for a minute. No draw from an empty list: Range(0, 0) names no entry.
    const size_t moves = std::min(count, list.size());
    for (size_t i = 0; i < moves; ++i) {
        const auto picked = list.begin() + Random::Range(0, static_cast<int>(list.size()));
        std::rotate(list.begin(), picked, picked + 1);
    }
    return list;
}

std::optional<int> AdPicker::Featured(const std::vector<int>& list, int ownAppId) {
    if (list.empty()) return std::nullopt;
    if (list[0] != ownAppId) return list[0];
    if (list.size() > 1) return list[1];
    return std::nullopt;
}

}  // namespace dino
