/*
 * Maps an edition to its store, and a store to the config fields that belong to it, so that
 * callers need no switch of their own. A second group of functions picks the artwork by system
 * language. The functions keep no state; the lists and strings come back as references into the
 * record passed in, which must outlive them.
 */
#include "screens/promo/AdStore.h"

#include "platform/device/Device.h"
#include "screens/promo/AdMessage.h"

namespace dino {

AdStore StoreOf(ExportType edition) {
    switch (edition) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return AdStore::Google;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return AdStore::Amazon;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return AdStore::HuaWei;
        case ExportType::ApplePay:
            return AdStore::Apple;
    }
    // Reached only by a value outside the cases above, which is treated as Google.
    return AdStore::Google;
}

const std::vector<int>& FixedListOf(const AdMessage& m, AdStore store) {
    switch (store) {
        case AdStore::Google:
            return m.GoogleList;
        case AdStore::Amazon:
            return m.AmazonList;
        case AdStore::HuaWei:
            return m.HuaWeiList;
        case AdStore::Apple:
            return m.AppleList;
    }
    return m.GoogleList;
}

int MaxNumOf(const AdMessage& m, AdStore store) {
    switch (store) {
        case AdStore::Google:
            return m.GoogleMaxNum;
        case AdStore::Amazon:
            return m.AmazonMaxNum;
        case AdStore::HuaWei:
            return m.HuaWeiMaxNum;
        case AdStore::Apple:
            return m.AppMaxNum;
    }
    // Unlike the list and address lookups, an unknown store gets no Google value here: a count of
    // 0 makes AdPicker::RandomList return nothing.
    return 0;
}

const std::string& AddressOf(const AdItemMessage& item, AdStore store) {
    switch (store) {
        case AdStore::Google:
            return item.GoogleAdd;
        case AdStore::Amazon:
            return item.AmazonAdd;
        case AdStore::HuaWei:
            return item.HuaWeiAdd;
        case AdStore::Apple:
            return item.AppleAdd;
    }
    return item.GoogleAdd;
}

// Traditional Chinese is a separate language value and gets the English artwork.
bool UsesChineseArt() {
    const SystemLanguage language = Device::systemLanguage();
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified;
}

const std::string& ButtonArtOf(const AdItemMessage& item) {
    return UsesChineseArt() ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn;
}

const std::string& BannerOf(const AdItemMessage& item) {
    return UsesChineseArt() ? item.BigAdTexNameCn : item.BigAdTexNameEn;
}

// Uses the same language test as BannerOf, so the height belongs to the picture chosen there. The
// language is asked for anew on each call.
int BannerHeightOf(const AdItemMessage& item) {
    return UsesChineseArt() ? item.BigAdTexHeightCn : item.BigAdTexHeightEn;
}

}  // namespace dino
