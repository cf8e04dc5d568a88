/*
 * Checks the mesh that TerrainMesh makes from a line of surface points: a strip reaching down to
 * the fill depth, with vertex colours and texture coordinates. Fields are set first and take
 * effect in the mesh only when Build is called, so each test sets, builds and then inspects. The
 * last test goes the same way through reflection, setting fields and calling Build by name.
 */
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/reflect/Registry.h"
#include "platform/render/TerrainMesh.h"

using namespace dino;

namespace {

class TerrainMeshTest : public test::RenderTest {
  protected:
    // Returns the component unbuilt, so a test can change fields before its first Build. The
    // surface spans x -2 to 2 and peaks at y 1, which the expected bounds below rely on.
    TerrainMesh* MakeTerrain() {
        auto* t = SceneObject::Create("Mask")->AddComponent<TerrainMesh>();
        t->points = {{-2, 0}, {0, 1}, {2, 0}};
        t->fillDepth = 3;
        return t;
    }
};

TEST_F(TerrainMeshTest, VertexAlphaReachesTheMeshAfterBuild) {
    TerrainMesh* t = MakeTerrain();
    t->Build();
    ASSERT_TRUE(t->mesh);
    // Kept to show that the second Build raises the version, by which a renderer can tell that the
    // mesh changed.
    const uint64_t before = t->mesh->version();
    for (const Color& c : t->mesh->colors()) EXPECT_FLOAT_EQ(c.a, 1);

    t->vertexColor.a = 0.3f;
    for (const Color& c : t->mesh->colors()) EXPECT_FLOAT_EQ(c.a, 1) << "not before Build";
    t->Build();
    ASSERT_EQ(t->mesh->colors().size(), t->mesh->vertices().size());
    for (const Color& c : t->mesh->colors()) EXPECT_FLOAT_EQ(c.a, 0.3f);
    EXPECT_GT(t->mesh->version(), before) << "the renderer sees a changed mesh";
}

TEST_F(TerrainMeshTest, StripFollowsThePointsDownToTheFillDepth) {
    TerrainMesh* t = MakeTerrain();
    t->Build();
    const Mesh& m = *t->mesh;
    EXPECT_TRUE(m.IsValid());
    // Three points give a top and a bottom vertex each, so 6; the two gaps between them take two
    // triangles of three indices, so 12.
    EXPECT_EQ(m.vertices().size(), 6u);
    EXPECT_EQ(m.triangles().size(), 12u) << "two triangles between each pair of points";
    // From y -3, which is 3 below the end points at y 0, up to the peak at 1: a height of 4.
    EXPECT_EQ(m.bounds(), (Rect{-2, -3, 4, 4}));
    EXPECT_EQ(t->WorldBounds(), (Rect{-2, -3, 4, 4}));
    // The texture's top row along the surface, repeating every tile downwards.
    t->tileSize = {2, 1.5f};
    t->Build();
    // Vertex 0 is the surface at x -2, so u is -2 / 2 = -1 and v is 1. Vertex 1 lies 3 units below
    // it, two tiles of 1.5, so v is 1 - 2 = -1.
    EXPECT_EQ(t->mesh->uvs()[0], (Vector2{-1, 1}));
    EXPECT_EQ(t->mesh->uvs()[1], (Vector2{-1, -1}));
}

TEST_F(TerrainMeshTest, TextureMakesItsOwnMaterial) {
    TerrainMesh* t = MakeTerrain();
    t->texture = Texture::Solid(Color::Black(), 4, 4);
    t->Build();
    ASSERT_TRUE(t->material);
    EXPECT_EQ(t->material->mainTexture, t->texture);
}

TEST_F(TerrainMeshTest, TooFewPointsBuildNothing) {
    TerrainMesh* t = MakeTerrain();
    t->points = {{0, 0}};
    t->Build();
    // A mesh still exists after a failed strip, only without triangles, so code that reads it
    // needs no null check here.
    ASSERT_TRUE(t->mesh);
    EXPECT_TRUE(t->mesh->triangles().empty());
    engine.RunFrames(1);  // drawn (or not) without complaint from the renderer
}

TEST_F(TerrainMeshTest, DataFilesSetItByFieldName) {
    // Not made by MakeTerrain, so that the points and depth can come only from the fields below.
    auto* t = SceneObject::Create("Mask")->AddComponent<TerrainMesh>();
    const char* fields[][2] = {{"points", "[[0, 0], [1, 0.5], [3, 0]]"},
                               {"fillDepth", "2"},
                               {"tileSize", "[4, 4]"},
                               {"vertexColor", "[1, 1, 1, 0.4]"},
                               {"sortingOrder", "7"}};
    for (auto& f : fields) {
        std::string error;
        EXPECT_TRUE(SetFieldJson(*t, f[0], f[1], &error)) << f[0] << ": " << error;
    }
    ASSERT_TRUE(CallMethod(*t, "Build"));
    ASSERT_EQ(t->mesh->vertices().size(), 6u);
    EXPECT_FLOAT_EQ(t->mesh->colors()[0].a, 0.4f);
    // The bottom is at -2 and the highest point at 0.5, hence a height of 2.5.
    EXPECT_EQ(t->mesh->bounds(), (Rect{0, -2, 3, 2.5f}));
    EXPECT_EQ(t->sortingOrder, 7);
}

}  // namespace
