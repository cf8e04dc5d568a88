/*
 * Loads UI content from data and checks what arrives in the live objects. One test parses a dialog
 * template, copies it under the UI root and runs a frame, so that parsed fields and values worked
 * out by the UI can both be compared. Another expects an unknown enum word to be refused. The last
 * one works on atlas files built on disk and is skipped where their directory does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UIFixture.h"
#include "platform/assets/AssetResolver.h"
#include "platform/assets/Resources.h"
#include "platform/scene/DataFile.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIScrollView.h"

using namespace dino;

namespace {

class UIDataFiles : public test::UITest {
  protected:
    // The template names its atlas by path; this resolver answers that path with the base
    // fixture's atlas, which is built before this member because base classes are constructed
    // first.
    AssetResolver::Scope scope{[this](std::string_view type, std::string_view path, std::string&) {
        return type == UIAtlas::kAssetType && path == "Textures/ui/test" ? std::shared_ptr<Asset>(atlas)
                                                                         : nullptr;
    }};
};

// A panel as a screen's template writes it: every UI type with fields by their data names.
constexpr const char* kDialog = R"({
  "name": "Dialog", "layer": 5,
  "components": [
    {"type": "UIPanel", "depth": 3, "alpha": 0.5, "clipping": "HardClip", "clipCenter": [0, 10],
     "clipSize": [400, 300], "sortingOrder": 7},
    {"type": "UIAnchor", "side": "TopRight", "pixelOffset": [-8, -8]}
  ],
  "children": [
    {"name": "Background", "components": [
      {"type": "UISprite", "atlas": "Textures/ui/test", "spriteName": "right", "depth": 1,
       "width": 400, "height": 300, "pivot": [0.5, 0.5], "color": [1, 0.5, 0.5, 1], "alpha": 0.8}]},
    {"name": "Caption", "components": [
      {"type": "UILabel", "text": "Ask a grown-up", "fontSize": 30, "font": "DejaVuSans", "maxWidth": 200,
       "alignment": "Center", "depth": 2}]},
    {"name": "Picture", "components": [{"type": "UITexture", "width": 64, "height": 64, "depth": 5}]},
    {"name": "List", "components": [
      {"type": "UIScrollView", "movement": "Horizontal", "canScroll": false, "momentumDamping": 4,
       "springStrength": 10, "restrictWithinPanel": true}],
     "children": [{"name": "Item", "components": [{"type": "UIDragScrollView"}]}]}
  ]
})";

}  // namespace

TEST_F(UIDataFiles, TemplatesSetEveryFieldByItsDataName) {
    std::unique_ptr<SceneObject> tree;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadTemplate(kDialog, "Dialog.prefab.json", tree, errors))
        << DataFile::Summary(errors);
    // AddChild makes a copy under the root, and the checks below look at that copy, not at the
    // parsed tree.
    SceneObject* dialog = UIRoot::AddChild(*rootObject, *tree);
    // The frame lets the anchor place the dialog and the panel hand out sorting orders; both are
    // checked below.
    engine.RunFrames(1);

    auto* panel = dialog->GetComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth, 3);
    EXPECT_EQ(panel->alpha, 0.5f);
    EXPECT_EQ(panel->clipping, UIClipping::HardClip);
    // The rectangle is stored by centre and size but returned by its lower corner: x = 0 - 400/2 =
    // -200 and y = 10 - 300/2 = -140.
    EXPECT_EQ(panel->clipRect(), (Rect{-200, -140, 400, 300}));
    auto* anchor = dialog->GetComponent<UIAnchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->side, UIAnchorSide::TopRight);
    const Vector3 at = camera->WorldToScreenPoint(dialog->transform().position());
    EXPECT_NEAR(at.x, 1280 - 8, 0.05);
    EXPECT_NEAR(at.y, 720 - 8, 0.05);

    auto* bg = dialog->FindChild("Background")->GetComponent<UISprite>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->atlas, atlas);
    EXPECT_EQ(bg->spriteName, "right");
    EXPECT_EQ(bg->pivot, Vector2(0.5f, 0.5f));
    // The sprite's own alpha times the panel's gives 0.4; the colour's alpha of 1 changes nothing.
    EXPECT_FLOAT_EQ(bg->finalAlpha(), 0.8f * 0.5f);
    EXPECT_EQ(bg->sortingOrder, 7) << "first of the panel's widgets";
    EXPECT_EQ(bg->gameObject().layer(), uiLayer);

    auto* caption = dialog->FindChild("Caption")->GetComponent<UILabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Ask a grown-up");
    EXPECT_EQ(caption->alignment, TextAlignment::Center);
    EXPECT_EQ(caption->maxWidth, 200);
    // The panel numbers its widgets upward from its own sorting order of 7, by depth: Background
    // at depth 1 gets 7, Caption at depth 2 gets 8.
    EXPECT_EQ(caption->sortingOrder, 8);

    auto* list = dialog->FindChild("List")->GetComponent<UIScrollView>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->movement, UIScrollMovement::Horizontal);
    EXPECT_FALSE(list->canScroll);
    EXPECT_EQ(list->momentumDamping, 4);
    auto* item = dialog->FindChild("List")->FindChild("Item")->GetComponent<UIDragScrollView>();
    ASSERT_NE(item, nullptr);
    // The template sets no target on the item; it finds the scroll view on its parent.
    EXPECT_EQ(item->target(), list);
}

TEST_F(UIDataFiles, BadValuesAreRefusedWithTheirPath) {
    const char* bad = R"({"name": "D", "components": [{"type": "UILabel", "alignment": "Middle"}]})";
    std::unique_ptr<SceneObject> tree;
    std::vector<std::string> errors;
    EXPECT_FALSE(DataFile::ReadTemplate(bad, "D.prefab.json", tree, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("alignment"), std::string::npos) << errors.front();
}

TEST(UIArtKit, BuiltAtlasesLoadAndSizeTheirSprites) {
    const std::filesystem::path res = std::filesystem::path(DINO_BINARY_DIR) / "Resources";
    const std::filesystem::path ui = res / "Textures" / "ui";
    if (!std::filesystem::exists(ui)) GTEST_SKIP() << "the art kit is not built in " << ui;
    // The resource root is shared by the whole process, so the old one is kept and put back after
    // the loop.
    const std::filesystem::path oldRoot = Resources::root();
    Resources::SetRoot(res);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ui)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".atlas.json";
        // The length test comes first because the sizes are unsigned: for a name shorter than the
        // suffix the subtraction would wrap around.
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Resources are loaded by a path without the suffix, so gate.atlas.json becomes
        // Textures/ui/gate.
        const std::string path = "Textures/ui/" + file.substr(0, file.size() - suffix.size());
        std::string error;
        auto atlas = Resources::Load<UIAtlas>(path, &error);
        ASSERT_NE(atlas, nullptr) << path << ": " << error;
        ASSERT_FALSE(atlas->spriteNames().empty()) << path;
        UISprite s;
        s.atlas = atlas;
        s.spriteName = atlas->spriteNames().front();
        s.MakePixelPerfect();
        const Rect* r = atlas->Find(s.spriteName);
        EXPECT_EQ(s.width, r->width) << path;
        EXPECT_EQ(s.height, r->height) << path;
        ++checked;
    }
    Resources::SetRoot(oldRoot);
    // Without this count, a directory holding no atlas files would pass without checking anything.
    EXPECT_GT(checked, 0) << "no atlas files in " << ui;
}
