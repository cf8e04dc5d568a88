#pragma once
#include <optional>
#include <vector>

#include "screens/promo/AdStore.h"

namespace dino {

struct AdMessage;

// Which apps the button features and the panel lists. Draws come from the engine-wide random source.
class AdPicker {
  public:
    // Random mode: the AppID of every RandomAd item with an address in `store`, in config order,
    // without `ownAppId`; then cut down to `maxNum` by removals at random indices, then shuffled by
    // one move of a random entry to the front per entry kept. Empty when `maxNum` is 0 (or less).
    static std::vector<int> RandomList(const AdMessage& message, AdStore store, int ownAppId, int maxNum);
    // The first entry of `list`, or the second when the first is this game; nothing when neither exists.
    static std::optional<int> Featured(const std::vector<int>& list, int ownAppId);
};

}  // namespace dino
