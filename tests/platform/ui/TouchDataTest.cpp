/*
 * Checks that the touch components can be loaded from JSON templates, without an engine or any
 * frame being run. A small helper parses the text into an object tree, and the tests then look at
 * the resulting components, once for inline text and once for a template from the assets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UIEventListener.h"

using namespace dino;

namespace {

// Hands ownership of the tree to the caller. A failed read is reported here with its collected
// errors but does not stop the test, so callers must check the result for null before using it.
std::unique_ptr<SceneObject> Read(const std::string& text, const std::string& file) {
    std::unique_ptr<SceneObject> root;
    std::vector<std::string> errors;
    EXPECT_TRUE(DataFile::ReadTemplate(text, file, root, errors)) << DataFile::Summary(errors);
    return root;
}

}  // namespace

// Uses one field of each kind: number, flag, vector, rectangle and reference.
TEST(TouchData, TouchComponentsReadTheirFields) {
    auto root = Read(R"({
        "id": "cam", "name": "Camera",
        "components": [ { "type": "Camera" }, { "type": "UICamera", "eventReceiverMask": 32, "dragThreshold": 12 } ],
        "children": [ { "name": "Prop", "components": [
            { "type": "UIDragObject", "target": "#cam", "dragMovement": [1, 0, 0], "momentumAmount": 0.5,
              "momentumDamping": 4, "restrictWithinPanel": true, "panelRect": [-1, -2, 3, 4] },
            { "type": "UIEventListener" } ] } ] })",
                     "touch.prefab.json");
    ASSERT_TRUE(root);
    const auto* cam = root->GetComponent<UICamera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->eventReceiverMask, 32);
    EXPECT_FLOAT_EQ(cam->dragThreshold, 12);
    SceneObject* prop = root->FindChild("Prop");
    ASSERT_TRUE(prop);
    const auto* drag = prop->GetComponent<UIDragObject>();
    ASSERT_TRUE(drag);
    // The text "#cam" names an object by its id, here the root and parent of the prop. The field
    // refers to a transform, so it must resolve to the root's own.
    EXPECT_EQ(drag->target.get(), &root->transform());
    EXPECT_EQ(drag->dragMovement, (Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(drag->momentumAmount, 0.5f);
    EXPECT_FLOAT_EQ(drag->momentumDamping, 4);
    EXPECT_TRUE(drag->restrictWithinPanel);
    EXPECT_EQ(drag->panelRect, (Rect{-1, -2, 3, 4}));
    EXPECT_TRUE(prop->GetComponent<UIEventListener>());
}

TEST(TouchData, TheGestureTemplateHoldsOneRecognizer) {
    // The macro has to expand to a string literal, as the path is joined by placing two literals
    // side by side.
    const std::string file = DINO_SOURCE_DIR "/assets/Resources/Prefabs/Gestures.prefab.json";
    std::ifstream in(file);
    // Stops here if the file cannot be opened; otherwise the empty text would show up as a
    // confusing parse error.
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    auto root = Read(text.str(), file);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponents<GestureRecognizer>().size(), 1u);
}
