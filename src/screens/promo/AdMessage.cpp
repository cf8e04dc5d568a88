/*
 * Lists the top-level keys of the promotion config for the JSON reader, one per member of the
 * record.
 */
#include "screens/promo/AdMessage.h"

namespace dino {

void AdMessage::DescribeJson(JsonFields<AdMessage>& f) {
    using M = AdMessage;
    f.Field("Type", &M::Type).Field("BGColor", &M::BGColor);
    f.Field("AppMaxNum", &M::AppMaxNum).Field("GoogleMaxNum", &M::GoogleMaxNum);
    f.Field("AmazonMaxNum", &M::AmazonMaxNum).Field("HuaWeiMaxNum", &M::HuaWeiMaxNum);
    f.Field("OthersMaxNum", &M::OthersMaxNum);
    f.Field("GoogleList", &M::GoogleList).Field("AppleList", &M::AppleList);
    f.Field("AmazonList", &M::AmazonList).Field("HuaWeiList", &M::HuaWeiList);
    // ADItemMessages holds nested records, whose own keys are listed in
    // AdItemMessage::DescribeJson.
    f.Field("OthersList", &M::OthersList).Field("ADItemMessages", &M::ADItemMessages);
}

}  // namespace dino
