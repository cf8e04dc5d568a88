/*
 * Builds the promotion panel from the shared config and takes it down again. Start colours the
 * background, asks ShownList for the app IDs and passes them to Layout, which centres a single
 * banner or starts a sequence that stacks several. Both ways copy the banner template under the
 * scrolling container and hand each copy its config entry through InitItem. Message and RandomList
 * must be filled before Start, which reads them once.
 */
#include "screens/promo/AdView.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITexture.h"
#include "screens/promo/AdItem.h"
#include "screens/promo/AdStore.h"
#include "screens/promo/FixAdView.h"

namespace dino {

namespace {
// Gives ShownList something lasting to refer to when no config has been read.
const std::vector<int> kNone;
}

const std::vector<int>& AdView::ShownList() {
    if (!Message) return kNone;
    if (Message->Type != 0) return RandomList;
    const App* app = App::MgrConfig();
    return FixedListOf(*Message, StoreOf(app ? app->_ExportType : ExportType::GoogleFree));
}

void AdView::Start() {
    // The background is a plain colour: a template may leave its picture empty.
    if (_BG && !_BG->mainTexture) _BG->mainTexture = Texture::White();
    if (Message && _BG) {
        // Scales the config's components by 1/255, so 51 becomes 0.2; the alpha is fixed at
        // opaque.
        const AdColor& c = Message->BGColor;
        _BG->color = Color(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
    }
    Layout(ShownList());
    if (_Close)
        UIEventListener::Get(*_Close).onPress.Add(*this, [this](bool pressed) { OnClosePress(pressed); });
}

// An empty list takes the stacking path too and leaves just the leading spacer. That spacer is
// centred at -10 and 20 units are booked for it, so the first banner starts below it.
void AdView::Layout(const std::vector<int>& list) {
    if (list.size() == 1) {
        LayoutSingle(list[0]);
        return;
    }
    AddUnderMoveView(_AdSpace, -10);
    pos -= 20;
    StartSequence(IE_LayoutList(list));
}

void AdView::LayoutSingle(int appId) {
    const App* app = App::MgrConfig();
    if (!_MoveView || !Message || (app && appId == app->_AppID)) return;
    UIAnchor* anchor = _MoveView->GetComponent<UIAnchor>();
    if (!anchor) anchor = _MoveView->AddComponent<UIAnchor>();
    // Must come before Fit, which reads the anchor's side to decide where the clip area is
    // measured from.
    anchor->side = UIAnchorSide::Center;
    if (auto* scroll = _MoveView->GetComponent<UIScrollView>()) scroll->canScroll = false;
    if (auto* fit = _MoveView->GetComponent<FixAdView>()) fit->Fit();
    for (const AdItemMessage& item : Message->ADItemMessages) {
        if (item.AppID != appId) continue;
        if (SceneObject* banner = AddUnderMoveView(_AdItem, 0)) InitItem(*banner, item);
        break;
    }
}

// Takes the list by value because the sequence outlives the call that started it, while the
// caller's list is shared state that may change between two banners.
Co AdView::IE_LayoutList(std::vector<int> list) {
    const App* app = App::MgrConfig();
    const int own = app ? app->_AppID : 0;
    // The config may be replaced by a button starting meanwhile; the panel keeps the one it opened with.
    const std::vector<AdItemMessage> items = Message ? Message->ADItemMessages : std::vector<AdItemMessage>{};
    for (int appId : list) {
        if (appId == own) continue;
        // The loop does not stop at the first match, so entries sharing an ID get a banner each;
        // LayoutSingle uses just the first.
        for (const AdItemMessage& item : items) {
            if (item.AppID != appId) continue;
            SceneObject* banner = AddUnderMoveView(_AdItem, 0);
            if (!banner) co_return;
            InitItem(*banner, item);
            // The height comes from the config, so the stack can be laid out before any picture
            // arrives. Positions are centres: with pos at -20 and a height of 300, the banner sits
            // at -170, pos drops to -320, the spacer goes to -330 and pos ends at -340.
            const int h = BannerHeightOf(item);
            banner->transform().setLocalPosition({0, static_cast<float>(pos - h / 2), 0});
            pos -= h;
            AddUnderMoveView(_AdSpace, static_cast<float>(pos - 10));
            pos -= 20;
            co_await WaitSeconds(0.2f);
        }
    }
}

SceneObject* AdView::AddUnderMoveView(const std::shared_ptr<Template>& t, float y) {
    if (!t || !_MoveView) {
        Log::Warning("AdView: " + gameObject().path() + " lacks " +
                     (_MoveView ? "a banner or spacer template" : "_MoveView"));
        return nullptr;
    }
    SceneObject* copy = UIRoot::AddChild(*_MoveView, *t);
    if (copy) copy->transform().setLocalPosition({0, y, 0});
    return copy;
}

void AdView::InitItem(SceneObject& banner, const AdItemMessage& message) {
    if (AdItem* item = banner.GetComponentInChildren<AdItem>(true))
        item->Init(message);
    else
        Log::Warning("AdView: the banner template has no AdItem script");
}

void AdView::OnClosePress(bool pressed) {
    // The event reports both press and release; acting on the press alone closes the panel once,
    // as the finger goes down.
    if (!pressed) return;
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("button_press", 1, 1);
    // The sweep waits until the panel is really gone (a destroy takes effect at the end of the
    // frame): sweeping now would keep the atlas and templates that only the panel still holds.
    if (MgrPrefab* prefabs = App::MgrPrefab())
        prefabs->Unload(&gameObject(), 0);
    else
        Destroy(&gameObject());
}

DINO_REGISTER(AdView, Script) {
    t.Field("_BG", &AdView::_BG);
    t.Field("_MoveView", &AdView::_MoveView);
    t.Field("_AdItem", &AdView::_AdItem);
    t.Field("_AdSpace", &AdView::_AdSpace);
    t.Field("_Close", &AdView::_Close);
    t.Field("pos", &AdView::pos);
}

}  // namespace dino
