/*
 * Runs the promotion button against a loopback web server and checks what it features, downloads,
 * opens and logs. A case sets up the served config, the network state or the address override
 * first and loads the scene afterwards, then steps frames until the button listens for clicks or a
 * warning appears. Button and panel share the static AdView fields, so a config read by one scene
 * load is still there for the next. The last test needs no scene: it feeds command lines to
 * App::ApplyOverrides and reads the resulting base addresses from a bare AdButton.
 */
#include "screens/promo/AdButton.h"

#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "core/App.h"
#include "platform/motion/Tweener.h"
#include "platform/net/WebRequests.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITexture.h"
#include "screens/promo/AdServer.h"
#include "screens/promo/AdView.h"

namespace dino::test {
namespace {

class AdButtonTest : public PromoTest {
  protected:
    // Looked up afresh on every call, because a second LoadButtonScene brings a new button and the
    // button may take itself out of the scene. Null means that it is gone; waits that dereference
    // the result unchecked rely on the button staying.
    AdButton* Button() {
        SceneObject* go = SceneObject::Find("AdButton");
        return go ? go->GetComponent<AdButton>() : nullptr;
    }
};

// The list is [7, 8] and this game is 7, so 8 is featured. Both pictures are on the server, yet
// only btn8 may be requested.
TEST_F(AdButtonTest, FixedListFeaturesTheSecondAppWhenTheFirstIsThisGame) {
    SetOwnAppId(7);
    Serve("ad/AdConfig.json", Config(0, {Item(7), Item(8)}, "[7, 8]"));
    ServeImage("btn8", 60, 40, false);
    ServeImage("btn7", 60, 40, false);
    LoadButtonScene();
    ASSERT_TRUE(StepUntil([&] { return Button()->listening(); }));
    EXPECT_EQ(Button()->featured(), 8);
    EXPECT_EQ(server->RequestCount("/ad/Texture/btn8.png"), 1);
    EXPECT_EQ(server->RequestCount("/ad/Texture/btn7.png"), 0);
    // The artwork at half its pixel size, and the pulse switched on.
    auto* tex = Button()->_Button->GetComponent<UITexture>();
    ASSERT_NE(tex->mainTexture, nullptr);
    EXPECT_EQ(tex->mainTexture->width(), 60);
    // 60 x 40 pixels give a widget of 30 x 20.
    EXPECT_FLOAT_EQ(tex->width, 30);
    EXPECT_FLOAT_EQ(tex->height, 20);
    EXPECT_TRUE(Button()->_Tween->enabled());
    EXPECT_EQ(AdView::AdUrlRoot, server->Url("ad/"));
}

TEST_F(AdButtonTest, ATapOpensThePanelAndIsIgnoredForAWhile) {
    Serve("ad/AdConfig.json", Config(0, {Item(8)}, "[8]"));
    LoadButtonScene();
    ASSERT_TRUE(StepUntil([&] { return Button()->listening(); }));
    SceneObject& target = *Button()->_Button;
    // Both clicks arrive before a frame runs, so the second one has to be refused by the button's
    // own state and not by anything the panel does once it is up.
    UIEventListener::Get(target).OnClick();
    UIEventListener::Get(target).OnClick();
    game->StepFrames(1);
    int panels = 0;
    // The comparison adds 1 for a root with the panel's name and 0 for others; two accepted clicks
    // would give 2.
    World::current->ForEachRoot([&](SceneObject& r) { panels += r.name() == "AdView(Clone)"; });
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(Button()->listening());
    game->StepSeconds(0.35f);
    EXPECT_TRUE(Button()->listening());
}

TEST_F(AdButtonTest, NoNetworkRemovesTheButtonBeforeAnyRequest) {
    WebRequests::OverrideReachability(false);
    // Replaces the loopback address set by the fixture, since a service on this machine counts as
    // reachable even without a network.
    App::ApplyOverrides({"--promo-url", "https://promo.pebblehatch.example/ad/"});
    Serve("ad/AdConfig.json", Config(0, {Item(8)}, "[8]"));
    LoadButtonScene();
    game->StepFrames(3);
    EXPECT_EQ(SceneObject::Find("AdButton"), nullptr);
    EXPECT_TRUE(server->RequestOrder().empty());
}

TEST_F(AdButtonTest, AServiceOnThisMachineCountsAsReachableWithoutANetwork) {
    WebRequests::OverrideReachability(false);
    Serve("ad/AdConfig.json", Config(0, {Item(8)}, "[8]"));
    LoadButtonScene();
    // Tests for null first: if the button were removed here as it is without a network, the wait
    // should fail rather than crash.
    ASSERT_TRUE(StepUntil([&] { return Button() && Button()->listening(); }));
}

TEST_F(AdButtonTest, WithoutAnyConfigTheButtonStaysAsAuthoredWithoutAClickAction) {
    // The fixture has cleared AdView::Message, so there is no earlier config to fall back on.
    server->ForceStatus(503);
    LoadButtonScene();
    ASSERT_TRUE(StepUntil([&] { return Warnings("AdConfig.json?t=") > 0; }));
    // The checks below are about things that must not happen, so a few more frames give a late
    // reaction the time to show.
    StepFrames(10);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->listening());
    EXPECT_FALSE(Button()->featured().has_value());
    EXPECT_FALSE(Button()->_Tween->enabled());
}

// The ways in which a config request can go wrong: an HTTP error, an unreadable body, JSON with
// the wrong types and a body above the size limit.
enum class Failure { Status, Garbage, NotAConfig, Oversize };

// AdButtonTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AdButtonFailedConfig : public AdButtonTest, public ::testing::WithParamInterface<Failure> {};

// A later start whose config fails in any way keeps the config read earlier and says which address.
TEST_P(AdButtonFailedConfig, KeepsTheEarlierConfigWithALogLineNamingTheAddress) {
    Serve("ad/AdConfig.json", Config(0, {Item(8), Item(9)}, "[8, 9]"));
    LoadButtonScene();
    // The good config must have been read before the failure is switched on, or there would be
    // nothing to keep.
    ASSERT_TRUE(StepUntil([&] { return Button()->listening(); }));
    switch (GetParam()) {
        case Failure::Status:
            server->ForceStatus(500);
            break;
        case Failure::Garbage:
            server->SetGarbageBody(true);
            break;
        case Failure::NotAConfig:
            // Valid JSON, but Type is a string and GoogleList an object where the fixture's Config
            // writes a number and an array.
            Serve("ad/AdConfig.json", R"({"Type": "fixed", "GoogleList": {}})");
            break;
        case Failure::Oversize:
            server->SetHugeBody(AdServer::kMaxConfigBytes + 4096, false);
            break;
    }
    LoadButtonScene();
    // Ends at "?t=", so it matches whatever value the request carries there.
    const std::string address = server->Url("ad/AdConfig.json?t=");
    ASSERT_TRUE(StepUntil([&] { return Warnings(address) > 0; }));
    EXPECT_EQ(Warnings(address), 1);
    EXPECT_EQ(Warnings("the earlier config stays"), 1);
    ASSERT_TRUE(AdView::Message.has_value());
    EXPECT_EQ(AdView::Message->GoogleList, (std::vector<int>{8, 9}));
    // The button goes on with the earlier config.
    ASSERT_TRUE(StepUntil([&] { return Button()->listening(); }));
    EXPECT_EQ(Button()->featured(), 8);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
std::string FailureName(const ::testing::TestParamInfo<Failure>& info) {
    switch (info.param) {
        case Failure::Status:
            return "Status";
        case Failure::Garbage:
            return "Garbage";
        case Failure::NotAConfig:
            return "NotAConfig";
        case Failure::Oversize:
            return "Oversize";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Failures, AdButtonFailedConfig,
                         ::testing::Values(Failure::Status, Failure::Garbage, Failure::NotAConfig,
                                           Failure::Oversize),
                         FailureName);

// One command line, whether it is accepted, and the override in force afterwards; no value means
// that none is.
struct OverrideCase {
    std::vector<std::string> args;
    bool ok;
    std::optional<std::string> url;
};

// The second row gains a closing slash. The third follows an accepted one and still expects no
// override, so a refused command line also drops the address set before it.
TEST_F(AdButtonTest, PromoUrlOptionReplacesEveryEditionsBase) {
    const OverrideCase cases[] = {
        {{"--promo-url", "http://127.0.0.1:9/ad/"}, true, "http://127.0.0.1:9/ad/"},
        {{"--promo-url=https://promo.example/x"}, true, "https://promo.example/x/"},
        {{"--promo-url", "file:///etc/"}, false, std::nullopt},
        {{"--promo-url", "javascript:alert(1)"}, false, std::nullopt},
        {{"--promo-url"}, false, std::nullopt},
        {{"--edition", "ApplePay"}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::ApplyOverrides(c.args), c.ok) << c.args[0];
        EXPECT_EQ(AdServer::urlOverride(), c.url) << c.args[0];
    }
    // An empty command line clears the override, so the bases below come from the button's own
    // fields.
    App::ApplyOverrides({});
    AdButton button;
    EXPECT_EQ(button.AdUrlRootFor(ExportType::GoogleFree), button._AdUrlGlobal);
    EXPECT_EQ(button.AdUrlRootFor(ExportType::AmazonPaid), button._AdUrlGlobal);
    EXPECT_EQ(button.AdUrlRootFor(ExportType::HuaWeiFree), button._AdUrlChina);
    AdButton::StoreCountryCode = "CN";
    EXPECT_EQ(button.AdUrlRootFor(ExportType::ApplePay), button._AdUrlAppleChina);
    AdButton::StoreCountryCode = "US";
    EXPECT_EQ(button.AdUrlRootFor(ExportType::ApplePay), button._AdUrlAppleGlobal);
    // The country code is static and would otherwise carry over into later tests.
    AdButton::StoreCountryCode.clear();
    for (const std::string& base : {button._AdUrlGlobal, button._AdUrlChina, button._AdUrlAppleChina})
        EXPECT_TRUE(base.ends_with("/ad/")) << base;
    EXPECT_TRUE(std::string(AdServer::kDefaultRoot).ends_with("/AD/"));
}

}  // namespace
}  // namespace dino::test
