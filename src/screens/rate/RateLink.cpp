/*
 * Chooses a store address from the edition and the kind of prompt, and opens it either at once or
 * behind a number gate. Open packs the address and the caller's follow-up into one closure, so
 * both run together and in that order whichever way is taken.
 */
#include "screens/rate/RateLink.h"

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/device/Device.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace dino {

std::string RateLink::Address(const App& app, Prompt prompt) {
    const bool dialog = prompt == Prompt::Dialog;
    switch (app._ExportType) {
        case ExportType::GoogleFree:
            return app._RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app._RateUrlGooglePaid;
        case ExportType::AmazonFree:
            return app._RateUrlAmazonFree;
        case ExportType::AmazonPaid:
            // Only the paid Amazon and HuaWei editions look at the prompt; the others give both
            // prompts the same page.
            return dialog ? app._RateUrlAmazonFree : app._RateUrlAmazonPaid;
        case ExportType::HuaWeiFree:
            return app._RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid:
            return dialog ? app._RateUrlHuaWeiFree : app._RateUrlHuaWeiPaid;
        case ExportType::ApplePay:
            return app._RateUrlApplePay;
    }
    return {};
}

void RateLink::Open(Prompt prompt, std::function<void()> opened) {
    App* app = App::MgrConfig();
    if (!app) return;
    // The address is worked out now and held by value, so the closure needs nothing from `app`
    // when the gate runs it later.
    auto open = [address = Address(*app, prompt), opened = std::move(opened)] {
        Device::OpenURL(address);
        if (opened) opened();
    };
    if (app->_ExportType != ExportType::ApplePay) {
        open();
        return;
    }
    // One gate at a time: further presses while it is up would stack gates that each open the page.
    static Ref<SceneObject> gate;
    if (gate) return;
    // Without a prefab manager no gate is made, and neither the page nor `opened` follows.
    if (MgrPrefab* prefabs = App::MgrPrefab()) gate = prefabs->CreateNumLockView(std::move(open));
}

}  // namespace dino
