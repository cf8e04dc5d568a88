/*
 * Checks the order in which a camera draws its renderers: first by sorting layer, then by order
 * within the layer, then by distance, and last by when they were enabled. Each test makes sprites,
 * changes their sorting fields directly or through reflection, and compares the names that Order
 * returns after a frame. The layer table is static state shared by all tests in the process, so
 * the fixture sets it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixtures.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SortingLayers.h"

using namespace dino;

namespace {

class Sorting : public test::RenderTest {
  protected:
    // The position in this list is the draw order: Background is drawn first and Front last, over
    // the others.
    void SetUp() override { SortingLayers::Set({"Background", "Default", "Front"}); }
    void TearDown() override { SortingLayers::Set({"Default"}); }

    // Runs a frame before reading, so that fields changed since the last call count in the result.
    // The first name is the one drawn first, furthest back.
    std::vector<std::string> Order(Camera& cam) {
        engine.RunFrames(1);
        std::vector<std::string> names;
        for (const Renderer* r : render->DrawOrder(cam)) names.push_back(r->gameObject().name());
        return names;
    }
};

struct Layered {
    const char* name;
    const char* layer;
    int order;
    float z;
};

}  // namespace

// Each key is set against the weaker ones: "back" has order 99 but the first layer, "front" has
// order -5 but the last. Within Default, "low" with order 0 precedes the two with order 1, and of
// those z 3 is drawn before z -3.
TEST_F(Sorting, LayerThenOrderThenDistance) {
    Camera* cam = MakeCamera();
    const Layered items[] = {
        {"front", "Front", -5, 0}, {"far", "Default", 1, 3},       {"near", "Default", 1, -3},
        {"low", "Default", 0, -9}, {"back", "Background", 99, -9},
    };
    for (const Layered& it : items) {
        SpriteRenderer* r = MakeSprite(it.name, {0, 0, it.z});
        r->sortingLayerName = it.layer;
        r->sortingOrder = it.order;
    }
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"back", "low", "far", "near", "front"}));
}

TEST_F(Sorting, TiesKeepTheOrderRenderersWereEnabled) {
    Camera* cam = MakeCamera();
    // The names are not in alphabetical order, so sorting by name could not pass.
    for (const char* n : {"c", "a", "b"}) MakeSprite(n, {0, 0, 0});
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(Sorting, FieldsWrittenThroughReflectionApplyNextFrame) {
    Camera* cam = MakeCamera();
    SpriteRenderer* a = MakeSprite("a", {0, 0, 0});
    MakeSprite("b", {0, 0, 0});
    ASSERT_EQ(Order(*cam), (std::vector<std::string>{"a", "b"}));
    std::string error;
    ASSERT_TRUE(SetFieldJson(*a, "sortingOrder", "3", &error)) << error;
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"b", "a"}));
    ASSERT_TRUE(SetFieldJson(*a, "sortingLayerName", "\"Background\"", &error)) << error;
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"a", "b"}));
}

// "odd" names a layer missing from the table and is ranked as Default; its order 1 then puts it
// after "def" with order 0.
TEST_F(Sorting, UnknownLayerDrawsAsDefaultAndLayerIdsFollowTheTable) {
    Camera* cam = MakeCamera();
    SpriteRenderer* odd = MakeSprite("odd", {0, 0, 0});
    odd->sortingLayerName = "NoSuchLayer";
    odd->sortingOrder = 1;
    SpriteRenderer* back = MakeSprite("back", {0, 0, 0});
    back->setSortingLayerID(SortingLayers::NameToID("Background"));
    MakeSprite("def", {0, 0, 0});
    EXPECT_EQ(back->sortingLayerName, "Background");
    EXPECT_EQ(odd->sortingLayerID(), SortingLayers::NameToID("Default"));
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"back", "def", "odd"}));

    SortingLayers::Set({"Front", "Background"});  // "Default" is kept, in front of the list
    EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Front", "Background"}));
    // Background is now the last layer, so "back" moves from first to last although its own fields
    // were not touched.
    EXPECT_EQ(Order(*cam), (std::vector<std::string>{"def", "odd", "back"}));
}
