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
    // No draw from an empty list: Range(0, 0) would name an entry that is not there.
    for (int i = 0; i < maxNum && !list.empty(); ++i) {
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
