/*
 * Prepares a promotion button in strict order: check that the service can be reached, fetch the
 * config, choose an app, fetch its artwork, then accept taps. The config, address root, random
 * list and count are kept in AdView's shared members, and AdItem builds its banner addresses from
 * the same root. A failed config request leaves an earlier config in place, and the choice is then
 * made from that one. A tap opens the panel and blocks further taps for a moment.
 */
#include "screens/promo/AdButton.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/ReleaseOnExit.h"
#include "platform/assets/Resources.h"
#include "platform/device/AddressPolicy.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/Tweener.h"
#include "platform/net/ImageRequest.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Texture.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITexture.h"
#include "screens/promo/AdPicker.h"
#include "screens/promo/AdServer.h"
#include "screens/promo/AdStore.h"
#include "screens/promo/AdView.h"

namespace dino {

namespace {

// Without an App the edition counts as GoogleFree; OwnAppId likewise falls back to 0.
ExportType Edition() {
    const App* app = App::MgrConfig();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

int OwnAppId() {
    const App* app = App::MgrConfig();
    return app ? app->_AppID : 0;
}

}  // namespace

std::string AdButton::AdUrlRootFor(ExportType edition) const {
    if (const auto& url = AdServer::urlOverride()) return *url;
    switch (StoreOf(edition)) {
        case AdStore::Google:
        case AdStore::Amazon:
            return _AdUrlGlobal;
        case AdStore::HuaWei:
            return _AdUrlChina;
        case AdStore::Apple:
            return StoreCountryCode == "CN" ? _AdUrlAppleChina : _AdUrlAppleGlobal;
    }
    return _AdUrlGlobal;
}

void AdButton::Start() {
    if (_Tween) _Tween->setEnabled(false);
    StartSequence(IE_Start());
}

Co AdButton::IE_Start() {
    const std::string root = AdUrlRootFor(Edition());
    if (!AdServer::Reachable(root)) {
        Log::Info("AdButton: no network connection; the promotion button is removed");
        Destroy(&gameObject());
        // Destroy takes effect only at the end of the frame, so the sequence has to leave by
        // itself here.
        co_return;
    }
    // Must be set before IE_LoadConfig and IE_LoadArtwork, which both build their addresses from
    // it.
    AdView::AdUrlRoot = root;
    co_await WaitSeconds(0.1f);
    co_await IE_LoadConfig();
    if (!ChooseFeatured()) co_return;
    // Can be empty even after a successful choice: a random config with a count of 0 features no
    // app.
    if (m_Featured) co_await IE_LoadArtwork(*m_Featured);
    if (_Button && !m_HasListener) {
        UIEventListener::Get(*_Button).onClick.Add(*this, [this] { OnButtonClick(); });
        m_HasListener = true;
    }
    m_Listening = true;
}

Co AdButton::IE_LoadConfig() {
    // The random number keeps every cache on the way from answering with an old config.
    const std::string url = AdView::AdUrlRoot + "AdConfig.json?t=" + std::to_string(Random::value());
    ReleaseOnExit request{WebRequest::Get(url, AdServer::ConfigRequest())};
    co_await *request.request;
    const std::string& failure = request.request->error();
    const char* kept = AdView::Message ? "the earlier config stays" : "no config yet";
    if (!failure.empty()) {
        Log::Warning("AdButton: the promotion config " + PrintableAddress(url) + " failed (" + failure +
                     "); " + kept);
        co_return;
    }
    AdMessage message;
    // Parsed into a local record first, so an invalid config cannot damage the one already in
    // AdView::Message.
    const std::string invalid = JsonRecordReader::Read(request.request->text(), message);
    if (!invalid.empty()) {
        Log::Warning("AdButton: the promotion config " + PrintableAddress(url) + " is not valid (" + invalid +
                     "); " + kept);
        co_return;
    }
    AdView::Message = std::move(message);
}

bool AdButton::ChooseFeatured() {
    // Cleared first, so a start that finds no config or no app does not keep the choice of an
    // earlier one.
    m_Featured.reset();
    if (!AdView::Message) return false;
    const AdMessage& m = *AdView::Message;
    const AdStore store = StoreOf(Edition());
    // Type 0 uses the store's fixed list and leaves MaxNum and RandomList untouched; other values
    // take the random path, which sets both.
    if (m.Type == 0) {
        m_Featured = AdPicker::Featured(FixedListOf(m, store), OwnAppId());
        return m_Featured.has_value();
    }
    AdView::MaxNum = MaxNumOf(m, store);
    AdView::RandomList = AdPicker::RandomList(m, store, OwnAppId(), AdView::MaxNum);
    // A count of 0 features nothing, but the button still opens the (empty) panel.
    if (AdView::MaxNum <= 0) return true;
    m_Featured = AdPicker::Featured(AdView::RandomList, OwnAppId());
    return m_Featured.has_value();
}

Co AdButton::IE_LoadArtwork(int appId) {
    // Copied: a later start may replace the config while this one waits.
    const std::vector<AdItemMessage> items = AdView::Message->ADItemMessages;
    // The loop does not stop at a match: if several items share the id, each one's artwork is
    // fetched in turn.
    for (const AdItemMessage& item : items) {
        if (item.AppID != appId) continue;
        const std::string url = AdView::AdUrlRoot + "Texture/" + ButtonArtOf(item) + ".png";
        Log::Info("AdButton: artwork " + url);
        ReleaseOnExit request{ImageRequest::Get(url, AdServer::ImageRequest(), AdServer::ButtonArtLimits())};
        co_await *request.request;
        const ImageData& image = static_cast<const ImageRequest&>(*request.request).image();
        // An empty image counts as a failure too, even when the request reports no error.
        if (!request.request->error().empty() || image.empty()) {
            Log::Warning("AdButton: the artwork " + PrintableAddress(url) + " failed (" +
                         request.request->error() + "); the button keeps its own look");
            continue;
        }
        UITexture* tex = _Button ? _Button->GetComponent<UITexture>() : nullptr;
        if (tex) {
            tex->mainTexture = Texture::FromPixels(image.width, image.height, image.rgba);
            // Shown at half its pixel size. The halving is done in integers before the cast, so a
            // width of 101 gives 50.
            tex->width = static_cast<float>(image.width / 2);
            tex->height = static_cast<float>(image.height / 2);
        }
        if (_Tween) _Tween->setEnabled(true);
    }
}

void AdButton::OnButtonClick() {
    if (!m_Listening) return;
    // Cleared before the panel opens, so a quick second tap cannot open another one.
    m_Listening = false;
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("button_press", 1, 1);
    // Checked again because the connection may have gone since the start; the tap then only makes
    // its sound.
    if (AdServer::Reachable(AdView::AdUrlRoot)) {
        std::string error;
        if (auto t = Resources::Load<Template>(AdView::kTemplate, &error))
            Instantiate(*t);
        else
            Log::Error("AdButton: cannot open the promotion panel: " + error);
    }
    // Started on failure as well, otherwise one panel that did not open would leave the button
    // deaf to taps.
    StartSequence(IE_ListenAgain());
}

Co AdButton::IE_ListenAgain() {
    co_await WaitSeconds(0.3f);
    m_Listening = true;
}

DINO_REGISTER(AdButton, Script) {
    t.Field("_Button", &AdButton::_Button);
    t.Field("_Tween", &AdButton::_Tween);
    t.Field("_AdUrlGlobal", &AdButton::_AdUrlGlobal);
    t.Field("_AdUrlChina", &AdButton::_AdUrlChina);
    t.Field("_AdUrlAppleChina", &AdButton::_AdUrlAppleChina);
    t.Field("_AdUrlAppleGlobal", &AdButton::_AdUrlAppleGlobal);
}

}  // namespace dino
