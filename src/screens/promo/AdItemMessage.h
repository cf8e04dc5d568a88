#pragma once
#include <string>

#include "platform/net/JsonRecord.h"

namespace dino {

// One promoted app of the promotion config; keys are the member names. Name, SortID, IcoName and
// OthersAdd are read but never used.
struct AdItemMessage {
    int AppID = 0;
    std::string Name;
    int SortID = 0;
    bool RandomAd = false;
    std::string IcoName;
    // Store pages; an empty one keeps the app out of that store's random mode.
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string OthersAdd;
    // Image names without their extension, under the service's "Texture/": button art is PNG,
    // banners are JPEG.
    std::string TitleButtonTexNameEn;
    std::string TitleButtonTexNameCn;
    std::string BigAdTexNameEn;
    std::string BigAdTexNameCn;
    int BigAdTexHeightEn = 0;  // pixels
    int BigAdTexHeightCn = 0;

    static void DescribeJson(JsonFields<AdItemMessage>& f);
};

}  // namespace dino
