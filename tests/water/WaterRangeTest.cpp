#include <gtest/gtest.h>

#include <vector>

#include "WaterTestKit.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Mesh.h"
#include "water/Water.h"

namespace dino::test {
namespace {

class WaterRange : public WaterTest {
  protected:
    // 400 nodes one unit apart, local x from -199.5 to 199.5, the object at x = 10; a 60-node window.
    Water& Long() {
        return PlaceWater(
            [](Water& s) {
                s._Size = {399, 2};
                s._EdgeCount = 399;
                s._MaxActiveNodes = 60;
            },
            {10, 0, 0});
    }
};

TEST_F(WaterRange, WindowFollowsTheCameraAcrossTheWater) {
    SceneObject& cam = PlaceCamera(0);
    Water& w = Long();
    struct Case {
        float localX;  // of the camera, in the water's space
        int from, to;
    } cases[] = {
        {0, 170, 230},                                      // 169.5 and 229.5 round to the even node
        {0.5f, 170, 230}, {2, 172, 232}, {-199.5f, 0, 30},  // the left end: the window is cut
        {-229, 0, 0},  // within the range, but the window has no node left
        {-230, 0, 0},  // more than half a window past the end: nothing
        {229, 398, 400},  {230, 0, 0},
    };
    for (const Case& c : cases) {
        cam.transform().setPosition({10 + c.localX, 0, -10});
        game.StepFrames(1);
        EXPECT_EQ(w.m_NodeFrom, c.from) << "camera at " << c.localX;
        EXPECT_EQ(w.m_NodeTo, c.to) << "camera at " << c.localX;
    }
}

TEST_F(WaterRange, ShortWaterOrNoCameraSimulatesEveryNode) {
    Water& w = PlaceWater([](Water& s) { s._MaxActiveNodes = 60; });  // 51 nodes
    game.StepFrames(1);
    EXPECT_EQ(w.m_NodeFrom, 0) << "no camera";
    EXPECT_EQ(w.m_NodeTo, 51);
    DestroyImmediate(&w.gameObject());
    PlaceCamera(3);
    Water& seen = PlaceWater([](Water& s) { s._MaxActiveNodes = 60; });
    game.StepFrames(1);
    EXPECT_EQ(seen.m_NodeFrom, 0) << "fewer nodes than the window";
    EXPECT_EQ(seen.m_NodeTo, 51);
}

TEST_F(WaterRange, OnlyTheWindowMovesAndIsRedrawn) {
    SceneObject& cam = PlaceCamera(10);  // local 0: nodes 170..229
    Water& w = Long();
    game.StepFrames(1);
    const std::vector<Vector3> drawn = w.mesh()->vertices();
    w.Splash(w._NodeXs[100], {0, -20});
    w.Splash(w._NodeXs[200], {0, -20});
    game.StepFrames(10);
    EXPECT_EQ(w._NodeYs[100], w._Tops[100]) << "outside the window nothing is integrated";
    EXPECT_EQ(w.mesh()->vertices()[201], drawn[201]);
    EXPECT_LT(w._NodeYs[200], w._Tops[200]);
    EXPECT_NE(w.mesh()->vertices()[401], drawn[401]);

    cam.transform().setPosition({10 - 120, 0, -10});  // the window comes to node 100
    game.StepFrames(10);
    EXPECT_NE(w.mesh()->vertices()[201], drawn[201]);
    EXPECT_EQ(w.mesh()->vertices(), w._Vectors) << "the window's vertices reach the mesh, the rest stay";
}

TEST_F(WaterRange, CameraFarPastAnEndFreezesTheDrawnSurface) {
    for (float side : {-1.f, 1.f}) {
        SceneObject& cam = PlaceCamera(10 + side * 240);
        Water& w = Long();
        game.StepFrames(1);
        const std::vector<Vector3> drawn = w.mesh()->vertices();
        for (int node : {3, 200, 396}) w.Splash(w._NodeXs[node], {0, -20});
        game.StepFrames(20);
        EXPECT_EQ(w.mesh()->vertices(), drawn) << "side " << side;
        EXPECT_EQ(w._NodeYs[200], w._Tops[200]);
        DestroyImmediate(&w.gameObject());
        DestroyImmediate(&cam);
    }
}

}  // namespace
}  // namespace dino::test
