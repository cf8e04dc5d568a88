/*
 * Builds waters with chosen settings and checks what comes out before play: the rest heights of
 * the outlines, the mesh and its texture, the colliders, the detector children and the settled
 * idle waves. One row of nodes underlies all of these, so the tests compare the node arrays with
 * the mesh, the polygon and the detectors made from them. Loops that try several settings destroy
 * each water before placing the next. The last tests cover a copied water and one with too few
 * segments to be built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WaterTestKit.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Instantiate.h"
#include "water/Water.h"
#include "water/WaterDetector.h"

namespace dino::test {
namespace {

using Shape = Water::Shape;

class WaterAuthoring : public WaterTest {};

// Rest heights of the five outlines at the left end, the middle and the right end of the row
// (10 wide, 3 high, 50 segments): {top, bottom} at each.
struct ShapeCase {
    Shape shape;
    // Taken at nodes 0, 25 and 50 of the row.
    float left[2], middle[2], right[2];
};

TEST_F(WaterAuthoring, OutlinesGiveTheRestHeightsOfTheirShape) {
    // A half ellipse has its centre at one end of the row and a half-width of the full 10. The
    // middle node is therefore halfway out, where the depth is 3 * sqrt(1 - 0.5 * 0.5) = 3 *
    // sqrt(0.75), about 2.6, which puts the bottom at about -1.1. Where an ellipse closes, top and
    // bottom meet.
    const ShapeCase cases[] = {
        {Shape::Rectangle, {1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, -1.5f}},
        {Shape::BottomEllipse, {1.5f, 1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}},
        {Shape::RightHalfBottomEllipse, {1.5f, -1.5f}, {1.5f, 1.5f - 3 * std::sqrt(0.75f)}, {1.5f, 1.5f}},
        {Shape::LeftHalfBottomEllipse, {1.5f, 1.5f}, {1.5f, 1.5f - 3 * std::sqrt(0.75f)}, {1.5f, -1.5f}},
        {Shape::TopEllipse, {-1.5f, -1.5f}, {1.5f, -1.5f}, {-1.5f, -1.5f}},
    };
    for (const ShapeCase& c : cases) {
        Water& w = PlaceWater([&](Water& s) {
            s._Shape = c.shape;
            s._IdleWaveNum = 6;  // more pushers than 51 nodes allow: no settling, the surface stays at rest
        });
        SCOPED_TRACE(static_cast<int>(c.shape));
        // Each pair holds a pointer to the case's two numbers: want[0] is the top and want[1] the
        // bottom.
        for (auto [node, want] : {std::pair{0, c.left}, std::pair{25, c.middle}, std::pair{50, c.right}}) {
            EXPECT_NEAR(w._Tops[node], want[0], 1e-4f) << "node " << node;
            EXPECT_NEAR(w._Bottoms[node], want[1], 1e-4f) << "node " << node;
            EXPECT_EQ(w._NodeYs[node], w._Tops[node]) << "the surface starts at rest";
        }
        // At the tip of an ellipse, rounding can push the value under the square root just below
        // zero, which would give NaN. All the nodes are checked here, not only the three above.
        for (float b : w._Bottoms) EXPECT_FALSE(std::isnan(b)) << "ends of an ellipse stay real";
        DestroyImmediate(&w.gameObject());
    }
}

TEST_F(WaterAuthoring, BuildsNodesMeshAndOneDetectorPerSegment) {
    Water& w = PlaceWater([](Water& s) {
        s._Size = {8, 2};
        s._EdgeCount = 16;
        s.gameObject().setLayer(4);
    });
    ASSERT_EQ(w._NodeXs.size(), 17u);
    // 16 segments need 17 nodes, 8 / 16 = 0.5 apart, from -4 to 4.
    for (size_t i = 0; i < w._NodeXs.size(); ++i) EXPECT_FLOAT_EQ(w._NodeXs[i], -4 + 8.f * i / 16);

    auto* r = w.gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->mesh && r->material);
    EXPECT_EQ(r->material->shader, "Unlit/Transparent");
    // The body tinted by _Color: a light surface line on the top row, _Color itself under the
    // lighter band, deepening toward the bottom row.
    const Texture& body = r->material->texture();
    EXPECT_EQ(body.width(), 1);
    ASSERT_GT(body.height(), 16);
    // A plain sum of the three channels, from 0 to 3, which is enough to tell lighter from darker.
    // Alpha is left out.
    const auto lum = [](Color c) { return c.r + c.g + c.b; };
    const Color top = body.GetPixel(0, 0), bottom = body.GetPixel(0, body.height() - 1),
                band = body.GetPixel(0, 8);
    EXPECT_GT(lum(top), lum(w._Color) + 0.5f) << "the surface line";
    EXPECT_LT(lum(bottom), lum(w._Color) - 0.1f) << "the depth";
    // Row 8 must show _Color unchanged. The tolerance is one step of an 8-bit channel.
    EXPECT_NEAR(band.r, w._Color.r, 1.f / 255);
    EXPECT_NEAR(band.b, w._Color.b, 1.f / 255);
    EXPECT_NEAR(band.a, w._Color.a, 1.f / 255);
    const Mesh& m = *r->mesh;
    // Two vertices for each of the 17 nodes, so node i has its bottom at 2i and its surface at 2i
    // + 1. Node 3 lies at -4 + 3 * 0.5 = -2.5.
    ASSERT_EQ(m.vertices().size(), 34u);
    EXPECT_EQ(m.vertices()[6], (Vector3{-2.5f, -1, 0}));  // node 3: bottom, then surface
    EXPECT_EQ(m.vertices()[7], (Vector3{-2.5f, 1, 0}));
    EXPECT_EQ(m.uvs()[7], (Vector2{3.f / 16, 1}));
    ASSERT_EQ(m.triangles().size(), 16u * 6);
    // Entries 6 to 11 are the two triangles of the second segment, between node 1 (vertices 2 and
    // 3) and node 2 (vertices 4 and 5).
    EXPECT_EQ(std::vector<int>(m.triangles().begin() + 6, m.triangles().begin() + 12),
              (std::vector<int>{2, 3, 4, 4, 3, 5}));
    EXPECT_TRUE(m.IsValid());

    std::vector<SceneObject*> triggers;
    for (auto& c : w.gameObject().children())
        if (c->name() == "Trigger") triggers.push_back(c.get());
    ASSERT_EQ(triggers.size(), 16u);
    for (size_t k = 0; k < triggers.size(); ++k) {
        Transform& t = triggers[k]->transform();
        // Each detector sits in the middle of its segment, the first at -4 + 0.25 = -3.75. It is 1
        // high and centred at 0.5, so it covers the upper half of the water, up to the surface at
        // 1.
        EXPECT_NEAR(t.localPosition().x, -4 + 8 * (k + 0.5f) / 16, 1e-5f);
        EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5f);
        EXPECT_EQ(t.localScale(), (Vector3{0.5f, 1, 1}));
        auto* box = triggers[k]->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(box && triggers[k]->GetComponent<WaterDetector>());
        EXPECT_TRUE(box->isTrigger());
        // The box stays a unit square, and the scale checked above makes it one segment wide.
        EXPECT_EQ(box->size(), (Vector2{1, 1}));
        // A touch camera that leaves out the water's layer leaves out its detectors with it.
        EXPECT_EQ(triggers[k]->layer(), 4);
    }

    auto* box = w.gameObject().GetComponent<BoxCollider2D>();
    auto* outline = w.gameObject().GetComponent<PolygonCollider2D>();
    ASSERT_TRUE(box && outline);
    EXPECT_TRUE(box->isTrigger() && outline->isTrigger());
    EXPECT_EQ(box->size(), (Vector2{8, 2}));
    EXPECT_FALSE(outline->enabled()) << "only the top-ellipse outline is used";

    w.CreateWater();
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Trigger"), 16) << "building again replaces the detectors";
}

TEST_F(WaterAuthoring, TopEllipseOutlinesItsPolygonAndKeepsTheBox) {
    // The box is there before the water is built and has a size unlike the water's, so the last
    // check can tell a kept box from one fitted to the water.
    Water& w = PlaceWater([](Water& s) {
        s._Shape = Shape::TopEllipse;
        s.gameObject().AddComponent<BoxCollider2D>()->setSize({2, 0.5f});
    });
    auto* outline = w.gameObject().GetComponent<PolygonCollider2D>();
    // One point for each of the 51 nodes, each at the node's rest height on the top outline.
    ASSERT_EQ(w._ColliderPoints.size(), 51u);
    EXPECT_EQ(outline->points(), w._ColliderPoints);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(w._ColliderPoints[25], (Vector2{w._NodeXs[25], w._Tops[25]}));
    EXPECT_EQ(w.gameObject().GetComponent<BoxCollider2D>()->size(), (Vector2{2, 0.5f}));
}

// Settling the idle waves at authoring time, and what it does to the detectors of a still water.
struct SettleCase {
    Water::Type type;
    int idleWaves;
    int detectors;
    // Whether at least one node has left its rest height by the end of building.
    bool moved;
};

TEST_F(WaterAuthoring, SettlesIdleWavesAndDropsTheDetectorsOfAnimationWater) {
    // Interaction water keeps its 50 detectors, one for each segment. Animation water loses them
    // even with no pushers, but keeps them when there are too many, because then the settling that
    // removes them does not run.
    const SettleCase cases[] = {
        {Water::Type::Interaction, 2, 50, true},
        {Water::Type::Animation, 2, 0, true},
        {Water::Type::Animation, 0, 0, false},   // nothing to settle, still removed
        {Water::Type::Animation, 6, 50, false},  // too many pushers for 51 nodes: no settling at all
    };
    for (const SettleCase& c : cases) {
        Water& w = PlaceWater([&](Water& s) {
            s._Type = c.type;
            s._IdleWaveNum = c.idleWaves;
            s._IdleWaveForce = 0.05f;
            s._IdleWavesSpeed = 10;
        });
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << ", " << c.idleWaves << " pushers");
        EXPECT_EQ(ChildrenNamed(w.gameObject(), "Trigger"), c.detectors);
        bool moved = false;
        // An exact comparison is right here: an unsettled surface holds the same numbers as the
        // rest heights, so any difference means that the waves moved it.
        for (size_t i = 0; i < w._NodeYs.size(); ++i) moved = moved || w._NodeYs[i] != w._Tops[i];
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(w.mesh()->vertices(), w._Vectors) << "the mesh holds the settled surface";
        DestroyImmediate(&w.gameObject());
    }
}

TEST_F(WaterAuthoring, ACopyDrawsItsOwnSurface) {
    // No idle waves, so the surface is flat and only the splash below can change it.
    Water& w = PlaceWater([](Water& s) { s._IdleWaveNum = 0; });
    game.StepFrames(1);
    SceneObject* copy = Instantiate(w.gameObject());
    game.StepFrames(1);
    Water* c = copy->GetComponent<Water>();
    ASSERT_TRUE(c && c->IsBuilt()) << "a copy carries the built arrays";
    EXPECT_EQ(ChildrenNamed(*copy, "Trigger"), 50);
    ASSERT_NE(c->mesh(), w.mesh());
    // A copy of the vertices, not a reference, so that a later change to the original's mesh would
    // show.
    const std::vector<Vector3> drawn = w.mesh()->vertices();
    c->Splash(0, {0, -20});
    game.StepFrames(3);
    EXPECT_NE(c->mesh()->vertices(), drawn);
    EXPECT_EQ(w.mesh()->vertices(), drawn) << "the original's surface is not the copy's";
}

TEST_F(WaterAuthoring, TooFewSegmentsIsRefusedWithAMessage) {
    // Has to exist before the water is placed, since the message is written while the water is
    // being built.
    LogLines log;
    Water& w = PlaceWater([](Water& s) { s._EdgeCount = 4; });
    EXPECT_FALSE(w.IsBuilt());
    EXPECT_GE(log.Count(LogLevel::Error, "at least 5"), 1);
    // A refused water has no detectors and is not built, yet a splash and the frames after it must
    // still be harmless.
    w.Splash(0, {0, -10});
    game.StepFrames(3);  // stays still, nothing breaks
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Trigger"), 0);
}

}  // namespace
}  // namespace dino::test
