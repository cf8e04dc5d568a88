/*
 * Bakes a small hand-written scene and checks the result as JSON against the authored text, as a
 * scene loaded into a headless game, and as input to a second bake. Another test lets the same
 * pool wake unbaked and expects equal arrays, which holds the bake and the wake-up to one result.
 * The last test covers a scene with no water and scenes that must be refused. The expected numbers
 * follow from the pool's _Size of 6 by 2 and _EdgeCount of 12, so a change to kScene changes them
 * too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WaterBake.h"
#include "harness/HeadlessGame.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "water/Water.h"

namespace dino::waterbake {
namespace {

using nlohmann::json;

// A pool with a stale detector and a child of its own, a camera, and an object the bake must not touch.
constexpr const char* kScene = R"({
  // authored by hand
  "gravity": [0, -12],
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
    { "id": "pool", "name": "Pool", "tag": "Water", "position": [1, -2],
      "components": [ { "type": "MeshRenderer", "sortingOrder": 7 },
                      { "type": "Water", "_Size": [6, 2], "_EdgeCount": 12, "_SplashRate": 0.5 } ],
      "children": [ { "name": "Trigger", "position": [9, 9] }, { "name": "Reed", "position": [0, 1] } ] },
    { "name": "Rock", "position": [4, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 1] } ] }
  ]
})";

// Returns a reference into `scene`, so that document must outlive the result. A missing name
// records a failure without ending the test and yields a null value from static storage.
const json& ObjectNamed(const json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    static const json none;
    ADD_FAILURE() << "no object " << name;
    return none;
}

// Gives null when no component has the type, so a caller can test for absence. Looking up a key in
// a const object cannot add it, so `object` must have "components".
const json* ComponentOf(const json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

class WaterBakeTest : public ::testing::Test {
  protected:
    HeadlessGame game;
};

TEST_F(WaterBakeTest, BuildsTheWaterAndLeavesTheRestAsWritten) {
    BakeResult r = WaterBake::BakeScene(kScene, "pool.scene.json");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.waters, 1);
    const json baked = json::parse(r.text);
    // kScene holds a comment, so this parse is told to ignore comments. The parse above is not, so
    // the baked text has to be plain JSON.
    const json authored = json::parse(kScene, nullptr, true, true);

    EXPECT_EQ(baked["gravity"], authored["gravity"]);
    EXPECT_EQ(ObjectNamed(baked, "Rock"), ObjectNamed(authored, "Rock"));
    EXPECT_EQ(ObjectNamed(baked, "Main Camera"), ObjectNamed(authored, "Main Camera"));

    const json& pool = ObjectNamed(baked, "Pool");
    EXPECT_EQ(pool["id"], "pool");
    EXPECT_EQ(pool["position"], authored["objects"][1]["position"]);
    const json* water = ComponentOf(pool, "Water");
    ASSERT_TRUE(water);
    EXPECT_EQ((*water)["_SplashRate"], 0.5);
    // Twelve segments need 13 nodes, and 26 is two entries for each node. The first node lies at
    // -6 / 2 = -3, measured from the pool's own origin and not from its place at x = 1.
    EXPECT_EQ((*water)["_NodeXs"].size(), 13u);
    EXPECT_EQ((*water)["_Vectors"].size(), 26u);
    EXPECT_EQ((*water)["_NodeXs"][0], -3.0);
    // A search limited to position 0 returns 0 only when the key starts with "m_".
    for (auto& [key, value] : water->items())
        EXPECT_NE(key.rfind("m_", 0), 0u) << key << " is a run-time value";
    EXPECT_EQ((*ComponentOf(pool, "MeshRenderer"))["sortingOrder"], 7);
    const json* box = ComponentOf(pool, "BoxCollider2D");
    ASSERT_TRUE(box);
    EXPECT_EQ((*box)["size"], json::array({6.0, 2.0}));
    EXPECT_EQ((*box)["isTrigger"], true);

    // Twelve new detectors and the authored "Reed" make 13. Reed was second in the authored list
    // and comes first here, because the old "Trigger" before it is dropped.
    ASSERT_EQ(pool["children"].size(), 13u);
    EXPECT_EQ(pool["children"][0], authored["objects"][1]["children"][1]) << "its own child stays as written";
    for (size_t k = 1; k < 13; ++k) {
        const json& t = pool["children"][k];
        EXPECT_EQ(t["name"], "Trigger");
        EXPECT_FALSE(t.contains("id"));
        EXPECT_TRUE(ComponentOf(t, "WaterDetector"));
        EXPECT_NE(t["position"], json::array({9, 9})) << "the stale detector is gone";
    }
}

TEST_F(WaterBakeTest, BakedSceneLoadsBuiltAndBakesToItself) {
    BakeResult r = WaterBake::BakeScene(kScene, "pool.scene.json");
    ASSERT_TRUE(r.ok);
    std::vector<std::string> warnings;
    // Whatever is not Info is collected, so an error fails the test as a warning does.
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level != LogLevel::Info) warnings.push_back(e.message);
    });
    ASSERT_TRUE(game.LoadSceneText(r.text, "pool"));
    game.StepFrames(1);
    Log::RemoveListener(id);
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    Water* w = game.Find("Pool").GetComponent<Water>();
    ASSERT_TRUE(w && w->IsBuilt());
    auto* renderer = game.Find("Pool").GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer->mesh && renderer->material) << "mesh and material are made again from the arrays";
    // Each of the 12 segments takes two triangles of three indices, 72 in all.
    EXPECT_EQ(renderer->mesh->triangles().size(), 12u * 6);
    EXPECT_EQ(game.Find("Pool").children().size(), 13u);

    // Baking baked text must give the same text, character for character; detectors that piled up
    // or numbers that drifted would show here.
    BakeResult again = WaterBake::BakeScene(r.text, "pool.scene.json");
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.text, r.text);
}

TEST_F(WaterBakeTest, UnbakedWaterBuildsItselfWhenItWakes) {
    std::vector<std::string> warnings;
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.message);
    });
    ASSERT_TRUE(game.LoadSceneText(kScene, "pool"));
    Log::RemoveListener(id);
    // Building at wake-up is allowed but must be announced by exactly one warning that names the
    // object.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Pool"), std::string::npos);
    Water* w = game.Find("Pool").GetComponent<Water>();
    EXPECT_TRUE(w->IsBuilt());
    EXPECT_EQ(game.Find("Pool").children().size(), 13u) << "twelve detectors replace the stale one";

    // Built at wake or by the bake, the water is the same.
    BakeResult r = WaterBake::BakeScene(kScene, "pool.scene.json");
    // The parsed document is a temporary that ends with this statement, so the component is copied
    // out instead of kept by pointer.
    const json baked = *ComponentOf(ObjectNamed(json::parse(r.text), "Pool"), "Water");
    EXPECT_EQ(baked["_NodeYs"], json(w->_NodeYs));
    EXPECT_EQ(baked["_Bottoms"], json(w->_Bottoms));
}

TEST_F(WaterBakeTest, ScenesWithoutWaterOrThatCannotBeReadAreReported) {
    const std::string dry = R"({"objects": [ { "name": "Rock" } ]})";
    EXPECT_FALSE(WaterBake::MentionsWater(dry));
    BakeResult none = WaterBake::BakeScene(dry, "dry.scene.json");
    EXPECT_TRUE(none.ok);
    // No water is not an error: the bake succeeds, and the empty text says there is nothing to
    // write.
    EXPECT_EQ(none.waters, 0);
    EXPECT_TRUE(none.text.empty());

    struct Case {
        const char* text;
        const char* says;  // besides the file's name
    } cases[] = {
        {R"({"objects": [ { "name": "Pool", "components": [ { "type": "Water", "_Sise": [1, 1] } ] } ]})",
         "_Sise"},
        {R"({"objects": [ { "name": "Pool", "components": [ { "type": "Water" )", "bad JSON"},
        {R"({"objects": [ { "name": "Pool", "components": [ { "type": "Water", "_EdgeCount": 3 } ] } ]})",
         "\"Pool\""},
    };
    // Each case breaks at a different point: a misspelled setting, JSON cut short, and an edge
    // count that is refused. The first error must name both the cause and the scene file.
    for (const Case& c : cases) {
        BakeResult r = WaterBake::BakeScene(c.text, "broken.scene.json");
        EXPECT_FALSE(r.ok) << c.text;
        ASSERT_FALSE(r.errors.empty()) << c.text;
        EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find("broken.scene.json"), std::string::npos) << r.errors[0];
    }
}

}  // namespace
}  // namespace dino::waterbake
