/*
 * Ties each member of the promoted-app record to a JSON key of the same spelling, so that the
 * config reader can fill one entry.
 */
#include "screens/promo/AdItemMessage.h"

namespace dino {

void AdItemMessage::DescribeJson(JsonFields<AdItemMessage>& f) {
    using M = AdItemMessage;
    // The strings are the config's own keys: a renamed member must keep its old string here.
    f.Field("AppID", &M::AppID).Field("Name", &M::Name).Field("SortID", &M::SortID);
    f.Field("RandomAd", &M::RandomAd).Field("IcoName", &M::IcoName);
    f.Field("AppleAdd", &M::AppleAdd).Field("GoogleAdd", &M::GoogleAdd).Field("AmazonAdd", &M::AmazonAdd);
    f.Field("HuaWeiAdd", &M::HuaWeiAdd).Field("OthersAdd", &M::OthersAdd);
    f.Field("TitleButtonTexNameEn", &M::TitleButtonTexNameEn)
        .Field("TitleButtonTexNameCn", &M::TitleButtonTexNameCn);
    f.Field("BigAdTexNameEn", &M::BigAdTexNameEn).Field("BigAdTexNameCn", &M::BigAdTexNameCn);
    f.Field("BigAdTexHeightEn", &M::BigAdTexHeightEn).Field("BigAdTexHeightCn", &M::BigAdTexHeightCn);
}

}  // namespace dino
