#include <gtest/gtest.h>

#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "player/camera/MoveBG.h"

namespace dino::test {
namespace {

// Two background copies under a parent that is itself offset (so local and world x differ), and a
// camera stand-in.
class MoveBGTest : public ::testing::Test {
  protected:
    void Place(Vector3 local1, Vector3 local2, float cameraX) {
        SceneObject* strip = SceneObject::Create("Background");
        strip->transform().setPosition({100, 3, 0});
        b1 = SceneObject::Create("BG01", strip);
        b2 = SceneObject::Create("BG02", strip);
        b1->transform().setLocalPosition(local1);
        b2->transform().setLocalPosition(local2);
        cam = SceneObject::Create("Main Camera");
        cam->transform().setPosition({cameraX, 0, -10});
        auto* bg = SceneObject::Create("Scroller")->AddComponent<MoveBG>();
        bg->_CameraTra = &cam->transform();
        bg->_Background01 = &b1->transform();
        bg->_Background02 = &b2->transform();
    }
    Vector3 Local(SceneObject* o) const { return o->transform().localPosition(); }

    HeadlessGame game{HarnessOptions{.frameDelta = 0.02f}};  // one physics step a frame
    SceneObject* b1 = nullptr;
    SceneObject* b2 = nullptr;
    SceneObject* cam = nullptr;
};

struct StillCase {
    const char* what;
    Vector3 local1, local2;
    float cameraX;
};

class MoveBGStillTest : public MoveBGTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(MoveBGStillTest, NeitherCopyMoves) {
    const StillCase& c = GetParam();
    Place(c.local1, c.local2, c.cameraX);
    game.StepFrames(3);
    EXPECT_EQ(Local(b1), c.local1);
    EXPECT_EQ(Local(b2), c.local2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBGStillTest,
    ::testing::Values(
        // Exactly between the copies: neither side condition holds.
        StillCase{"between", {0, 0, 0}, {156, 0, 0}, 178},
        // Left of both copies at the same distance (one above, one below the camera's line).
        StillCase{"equidistant left", {10, 4, 0}, {10, -10, 0}, 0},
        StillCase{"equidistant right", {-10, 4, 0}, {-10, -10, 0}, 200}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(MoveBGTest, FartherCopyLeapfrogsToTheLeftOfTheNearer) {
    Place({0, 0, 0}, {156, 0, 0}, 90);  // world copies at 100 and 256
    game.StepFrames(1);
    EXPECT_EQ(Local(b1), (Vector3{0, 0, 0}));
    EXPECT_EQ(Local(b2), (Vector3{-156, 0, 0}));
    cam->transform().setPosition({-70, 0, -10});  // left of both again: copy 1 is now the farther
    game.StepFrames(1);
    EXPECT_EQ(Local(b1), (Vector3{-312, 0, 0}));
    EXPECT_EQ(Local(b2), (Vector3{-156, 0, 0}));
}

TEST_F(MoveBGTest, FartherCopyLeapfrogsToTheRightOfTheNearer) {
    Place({0, 2, 1}, {156, 0, 0}, 300);  // world copies at 100 and 256
    game.StepFrames(1);
    EXPECT_EQ(Local(b1), (Vector3{312, 0, 0})) << "y and z are reset with the jump";
    EXPECT_EQ(Local(b2), (Vector3{156, 0, 0}));
}

}  // namespace
}  // namespace dino::test
