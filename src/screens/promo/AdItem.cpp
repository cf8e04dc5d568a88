/*
 * Shows one promotion banner and opens its store page on a tap. Init keeps the message, sizes the
 * placeholder and starts a download that repeats until an image arrives; only then are the
 * collider sized, the loading objects removed and taps accepted. A tap leads straight to the store
 * page, except in the Apple edition, where the number gate has to be passed first.
 */
#include "screens/promo/AdItem.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"
#include "core/ReleaseOnExit.h"
#include "platform/device/AddressPolicy.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/ImageRequest.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "screens/promo/AdServer.h"
#include "screens/promo/AdStore.h"
#include "screens/promo/AdView.h"

namespace dino {

void AdItem::Awake() {
    m_Tex = gameObject().GetComponent<UITexture>();
}

void AdItem::Init(const AdItemMessage& message) {
    m_Message = message;
    // Gives the placeholder the height from the message, since the image's own size is not known
    // yet.
    if (_Empty) _Empty->height = static_cast<float>(BannerHeightOf(message));
    // Ends the download loop of an earlier Init, which would otherwise run on beside the new one
    // and could set the old banner last.
    StopAllSequences();
    StartSequence(IE_Init());
}

Co AdItem::IE_Init() {
    // Built once, so retries keep this address even if AdUrlRoot changes meanwhile. Init has set
    // m_Message before the sequence starts.
    const std::string url = AdView::AdUrlRoot + "Texture/" + BannerOf(*m_Message) + ".jpg";
    for (;;) {
        ++m_Attempts;
        ReleaseOnExit request{ImageRequest::Get(url, AdServer::ImageRequest(), AdServer::BannerLimits())};
        co_await *request.request;
        auto& image = static_cast<const ImageRequest&>(*request.request).image();
        if (request.request->error().empty() && !image.empty()) {
            auto texture = Texture::FromPixels(image.width, image.height, image.rgba);
            if (m_Tex && texture) {
                m_Tex->mainTexture = texture;
                m_Tex->width = static_cast<float>(image.width);
                m_Tex->height = static_cast<float>(image.height);
            }
            if (auto* box = gameObject().GetComponent<BoxCollider2D>())
                box->setSize({static_cast<float>(image.width), static_cast<float>(image.height)});
            if (_Empty) Destroy(&_Empty->gameObject());
            if (_Loading) Destroy(_Loading.get());
            // After a second Init this point is reached again; the flag keeps the handler from
            // being added twice.
            if (!m_Listening)
                UIEventListener::Get(gameObject()).onClick.Add(*this, [this] { OnBannerClick(); });
            m_Listening = true;
            co_return;
        }
        Log::Warning("AdItem: the banner " + PrintableAddress(url) + " did not arrive (" +
                     request.request->error() + "); trying again in 1 s");
        co_await WaitSeconds(kRetryPause);
    }
}

void AdItem::OnBannerClick() {
    // Destroy takes effect at the end of the frame, so the indicator is gone by the next tap.
    if (_Loading || !m_Message) return;
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("button_press", 1, 1);
    const App* app = App::MgrConfig();
    const AdStore store = StoreOf(app ? app->_ExportType : ExportType::GoogleFree);
    if (store != AdStore::Apple) {
        OpenStorePage();
        return;
    }
    MgrPrefab* prefabs = App::MgrPrefab();
    if (!prefabs) return;
    // The gate calls back half a second after the right answer's release, when this item may be
    // gone; the page is then not opened.
    Ref<AdItem> self(this);
    SceneObject* gate = prefabs->CreateNumLockView([self] {
        if (self) self->OpenStorePage();
    });
    // The gate opens under the scene's first UI root; it belongs over the panel, on the panel's camera.
    UIRoot* panelRoot = gameObject().GetComponentInParent<UIRoot>();
    if (gate && panelRoot && gate->transform().parent() != &panelRoot->gameObject().transform()) {
        gate->transform().SetParent(&panelRoot->transform(), false);
        // The gate's children need the panel's layer too, or the panel's camera would not draw and
        // hit them.
        UIRoot::SetLayerRecursively(*gate, panelRoot->gameObject().layer());
        // Set after SetParent because a local position counts from the new parent.
        gate->transform().setLocalPosition({0, 0, 0});
    }
}

void AdItem::OpenStorePage() const {
    const App* app = App::MgrConfig();
    const AdStore store = StoreOf(app ? app->_ExportType : ExportType::GoogleFree);
    // Device::OpenURL refuses, with a warning, anything outside the store and web schemes.
    Device::OpenURL(AddressOf(*m_Message, store));
}

DINO_REGISTER(AdItem, Script) {
    t.Field("_Empty", &AdItem::_Empty);
    t.Field("_Loading", &AdItem::_Loading);
}

}  // namespace dino
