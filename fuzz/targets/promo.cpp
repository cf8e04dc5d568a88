// The promotion config as the service sends it, then the picks the panel and the button make from it.
#include <string>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "screens/promo/AdMessage.h"
#include "screens/promo/AdPicker.h"
#include "screens/promo/AdStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    dino::AdMessage message;
    const std::string error = dino::JsonRecordReader::Read(dino::fuzz::Text(data, size), message);
    if (!error.empty()) {
        dino::Log::Warning(error);
        // A message that failed to read may be partly filled, so no picks are made from it.
        return 0;
    }
    for (const auto store :
         {dino::AdStore::Google, dino::AdStore::Amazon, dino::AdStore::HuaWei, dino::AdStore::Apple}) {
        // Taking the first item's id as the running game's own gives the pickers an id that occurs
        // in the message; an empty message uses 0.
        const int ownAppId = message.ADItemMessages.empty() ? 0 : message.ADItemMessages.front().AppID;
        const auto list =
            dino::AdPicker::RandomList(message, store, ownAppId, dino::MaxNumOf(message, store));
        // Featured runs on both the random list and the fixed one, for each of the four stores.
        dino::AdPicker::Featured(list, ownAppId);
        dino::AdPicker::Featured(dino::FixedListOf(message, store), ownAppId);
    }
    return 0;
}
