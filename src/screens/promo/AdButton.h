#pragma once
#include <optional>
#include <string>

#include "core/CoreTypes.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class Tweener;

// The small button of a front-end screen that features another app of the maker: it reads the
// promotion config, shows the featured app's artwork from the service, and opens the panel
// ("Ad/AdView") when tapped. Without a network connection it removes itself.
class AdButton : public Script {
    DINO_COMPONENT(AdButton)
  public:
    Ref<SceneObject> _Button;  // carries a UITexture and a collider
    Ref<Tweener> _Tween;       // off until the artwork has arrived

    // The service's base address per store, each ending in "/ad/"; `--promo-url` replaces them all.
    // Google and Amazon editions: the international server.
    std::string _AdUrlGlobal = "https://promo.pebblehatch.example/ad/";
    // HuaWei editions: the China server.
    std::string _AdUrlChina = "http://promo-cn.pebblehatch.example/ad/";
    // Apple edition: its own China server for the store country "CN", its own international one otherwise.
    std::string _AdUrlAppleChina = "https://ios-promo-cn.pebblehatch.example/ad/";
    std::string _AdUrlAppleGlobal = "https://ios-promo.pebblehatch.example/ad/";

    // The Apple edition's store country code; the edition's store code sets it.
    static inline std::string StoreCountryCode;

    // The base address this edition uses, override included.
    std::string AdUrlRootFor(ExportType edition) const;

    // The app featured by the last start; nothing when none is.
    const std::optional<int>& featured() const { return m_Featured; }
    // The button answers taps (the last start got that far and no tap is being handled).
    bool listening() const { return m_Listening; }

  protected:
    void Start() override;

  private:
    Co IE_Start();
    Co IE_LoadConfig();
    // Picks the featured app; false when the button stays as authored, without a click action.
    bool ChooseFeatured();
    Co IE_LoadArtwork(int appId);
    void OnButtonClick();
    Co IE_ListenAgain();

    std::optional<int> m_Featured;
    bool m_Listening = false;
    bool m_HasListener = false;
};

}  // namespace dino
