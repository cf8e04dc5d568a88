#include "screens/promo/AdView.h"

#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "core/App.h"
#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "screens/promo/AdItem.h"

namespace dino::test {
namespace {

class AdViewTest : public PromoTest {
  protected:
    // The panel over an empty UI scene, with the config already read (as a button leaves it).
    void OpenPanel(const std::string& config) {
        LoadButtonScene();
        AdView::AdUrlRoot = server->Url("ad/");
        AdView::Message.emplace();
        ASSERT_EQ(JsonRecordReader::Read(config, *AdView::Message), "");
        auto t = Resources::Load<Template>(AdView::kTemplate);
        ASSERT_NE(t, nullptr);
        panel = Instantiate(*t);
        game->StepFrames(1);
    }
    SceneObject& MoveView() { return *panel->FindChild("MoveView"); }
    std::vector<AdItem*> Banners() {
        std::vector<AdItem*> out;
        for (const auto& child : MoveView().children())
            if (auto* item = child->GetComponent<AdItem>()) out.push_back(item);
        return out;
    }
    SceneObject* panel = nullptr;
};

TEST_F(AdViewTest, OneEntryShowsOneCentredBannerWithoutScrolling) {
    ServeImage("ban9", 300, 40, true);
    OpenPanel(Config(0, {Item(8), Item(9, true, 40)}, "[9]"));
    ASSERT_EQ(Banners().size(), 1u);
    AdItem& banner = *Banners()[0];
    EXPECT_EQ(banner.message()->AppID, 9);
    EXPECT_EQ(banner.transform().localPosition(), Vector3(0, 0, 0));
    auto* anchor = MoveView().GetComponent<UIAnchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->side, UIAnchorSide::Center);
    EXPECT_FALSE(MoveView().GetComponent<UIScrollView>()->canScroll);
    // The picture arrives at its pixel size; placeholder and indicator go.
    ASSERT_TRUE(StepUntil([&] { return banner.gameObject().FindChild("Loading") == nullptr; }));
    auto* tex = banner.gameObject().GetComponent<UITexture>();
    EXPECT_FLOAT_EQ(tex->width, 300);
    EXPECT_FLOAT_EQ(tex->height, 40);
    EXPECT_EQ(banner.gameObject().GetComponent<BoxCollider2D>()->size(), Vector2(300, 40));
    EXPECT_EQ(banner.gameObject().FindChild("Empty"), nullptr);
}

TEST_F(AdViewTest, OneEntryThatIsThisGameShowsNothing) {
    SetOwnAppId(9);
    OpenPanel(Config(0, {Item(9)}, "[9]"));
    EXPECT_TRUE(Banners().empty());
}

TEST_F(AdViewTest, ALongerListStacksBannersDownwardsSkippingThisGame) {
    SetOwnAppId(7);
    OpenPanel(Config(0, {Item(7, true, 50), Item(8, true, 40), Item(9, true, 61)}, "[7, 8, 9]"));
    ASSERT_TRUE(StepUntil([&] { return Banners().size() == 2; }, 200));
    // The cursor starts at the template's -60: a spacer takes 20, each banner its height and a spacer.
    EXPECT_EQ(Banners()[0]->message()->AppID, 8);
    EXPECT_FLOAT_EQ(Banners()[0]->transform().localPosition().y, -80 - 20);
    EXPECT_EQ(Banners()[1]->message()->AppID, 9);
    EXPECT_FLOAT_EQ(Banners()[1]->transform().localPosition().y, -140 - 30);
    EXPECT_EQ(panel->GetComponent<AdView>()->pos, -140 - 61 - 20);
    EXPECT_TRUE(MoveView().GetComponent<UIScrollView>()->canScroll);
    // The background takes the config's colour, always opaque.
    const Color bg = panel->FindChild("BG")->GetComponent<UITexture>()->color;
    EXPECT_NEAR(bg.r, 10 / 255.f, 1e-4);
    EXPECT_NEAR(bg.b, 30 / 255.f, 1e-4);
    EXPECT_FLOAT_EQ(bg.a, 1);
}

TEST_F(AdViewTest, AFailedBannerTriesAgainAfterAPauseUntilItArrives) {
    OpenPanel(Config(0, {Item(9)}, "[9]"));  // no banner picture served yet
    AdItem& banner = *Banners()[0];
    const std::string path = "/ad/Texture/ban9.jpg";
    ASSERT_TRUE(StepUntil([&] { return Warnings("ban9.jpg") == 1; }));
    // Well within the pause: the loopback server answers in milliseconds, so an immediate retry would
    // have asked many times by now.
    StepFrames(50);
    EXPECT_EQ(server->RequestCount(path), 1);
    EXPECT_EQ(banner.attempts(), 1);
    ASSERT_TRUE(StepUntil([&] { return server->RequestCount(path) == 2; }, 40));
    // Served only once the second try has failed, so that the third one is the first to succeed.
    ASSERT_TRUE(StepUntil([&] { return Warnings("ban9.jpg") == 2; }));
    ServeImage("ban9", 300, 40, true);
    ASSERT_TRUE(StepUntil([&] { return banner.gameObject().FindChild("Loading") == nullptr; }, 200));
    EXPECT_EQ(server->RequestCount(path), 3);
}

struct LinkCase {
    std::string page;
    std::vector<std::string> opened;
};

TEST_F(AdViewTest, ABannerTapOpensTheStorePageOnlyThroughTheAllowList) {
    const LinkCase cases[] = {
        {"market://details?id=example.app9", {"market://details?id=example.app9"}},
        {"javascript:alert(1)", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> opened;
        Device::SetUrlOpener([&](const std::string& a) { opened.push_back(a); });
        ServeImage("ban9", 300, 40, true);
        OpenPanel(Config(0, {Item(9, true, 40, c.page)}, "[9]"));
        AdItem& banner = *Banners()[0];
        UIEventListener::Get(banner.gameObject()).OnClick();  // still loading: ignored
        ASSERT_TRUE(StepUntil([&] { return banner.gameObject().FindChild("Loading") == nullptr; }));
        game->StepFrames(1);
        UIEventListener::Get(banner.gameObject()).OnClick();
        EXPECT_EQ(opened, c.opened) << c.page;
        Device::SetUrlOpener(nullptr);
        Destroy(panel);
    }
}

TEST_F(AdViewTest, PressingCloseRemovesThePanel) {
    OpenPanel(Config(0, {Item(9)}, "[9]"));
    Ref<SceneObject> view(panel);
    UIEventListener::Get(*panel->FindChild("Close")).OnPress(true);
    game->StepFrames(1);
    EXPECT_FALSE(view);
}

// What only the panel held (its atlas, the banner and spacer templates) leaves the asset cache once
// the panel has gone.
TEST_F(AdViewTest, ClosingReleasesThePanelsOwnAssets) {
    ServeImage("ban9", 300, 40, true);
    OpenPanel(Config(0, {Item(8), Item(9)}, "[8, 9]"));
    ASSERT_TRUE(StepUntil([&] { return Banners().size() == 2; }, 200));
    const AdView& view = *panel->GetComponent<AdView>();
    SceneObject& close = *panel->FindChild("Close");
    const std::weak_ptr<const Asset> held[] = {view._AdItem, view._AdSpace,
                                               close.GetComponent<UISprite>()->atlas};
    for (const auto& asset : held) ASSERT_FALSE(asset.expired());
    const Ref<SceneObject> gone(panel);
    UIEventListener::Get(close).OnPress(true);
    StepFrames(2);
    EXPECT_FALSE(gone);
    for (const auto& asset : held) EXPECT_TRUE(asset.expired()) << asset.lock()->path();
}

}  // namespace
}  // namespace dino::test
