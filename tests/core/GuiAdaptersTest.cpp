/*
 * Checks that the test console and the white fade overlay draw through the engine's own GUI pass,
 * by reading back the commands of the last pass after fading out and in again.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/FadeScene.h"
#include "core/MyDebug.h"
#include "core/TestConsole.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiModule.h"
#include "platform/object/SceneObject.h"

namespace dino::test {
namespace {

using GuiAdaptersTest = CoreTest;

// Through the real GUI pass: the console's labels are drawn, and the white overlay over them.
TEST_F(GuiAdaptersTest, OverlayCoversTheConsoleInTheGuiPass) {
    GuiModule* gui = GuiModule::Find();
    ASSERT_NE(gui, nullptr) << "the runtime installs the GUI pass";
    // Start installed a headless drawer that would take the fade away from the GUI pass; clearing
    // it sends the overlay there.
    FadeScene::SetDrawer(nullptr);
    MyDebug::SetGui(nullptr);
    SceneObject::Create("Console")->AddComponent<TestConsole>();
    FadeScene::FadeOut();
    game->StepSeconds(0.5f);
    const auto& pass = gui->lastPass();
    ASSERT_FALSE(pass.empty());
    int texts = 0;
    for (auto& c : pass) texts += c.kind == GuiCommand::Kind::Text;
    EXPECT_GT(texts, 0) << "the console's lines";
    // Commands are kept in drawing order, so the last one lies on top and has to be the overlay.
    const GuiCommand& top = pass.back();
    EXPECT_EQ(top.kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(top.rect, Gui::screenRect());
    EXPECT_FLOAT_EQ(top.color.a, 1);
    EXPECT_FLOAT_EQ(top.color.r, 1);

    FadeScene::FadeIn();
    game->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(gui->lastPass().back().color.a, 0) << "still drawn, clear";
}

}  // namespace
}  // namespace dino::test
