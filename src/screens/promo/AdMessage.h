#pragma once
#include <vector>

#include "platform/net/JsonRecord.h"
#include "screens/promo/AdColor.h"
#include "screens/promo/AdItemMessage.h"

namespace dino {

// The promotion config (the service's "AdConfig.json"); keys are the member names.
struct AdMessage {
    int Type = 0;     // 0: each store shows its fixed list; otherwise a random pick of RandomAd items
    AdColor BGColor;  // the panel's background; its alpha is ignored
    // Random mode: how many apps each store shows. OthersMaxNum is read, not used.
    int AppMaxNum = 0;
    int GoogleMaxNum = 0;
    int AmazonMaxNum = 0;
    int HuaWeiMaxNum = 0;
    int OthersMaxNum = 0;
    // Fixed mode: app IDs in the order shown. OthersList is read, not used.
    std::vector<int> GoogleList;
    std::vector<int> AppleList;
    std::vector<int> AmazonList;
    std::vector<int> HuaWeiList;
    std::vector<int> OthersList;
    std::vector<AdItemMessage> ADItemMessages;

    static void DescribeJson(JsonFields<AdMessage>& f);
};

}  // namespace dino
