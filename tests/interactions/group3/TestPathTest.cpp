#include "interactions/group3/TestPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness/LogLines.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/math/Mathf.h"

namespace dino::test {
namespace {

// A mover standing at (-2, 1) off a closed 4 x 2 rectangle of points from (0, 0).
std::string Mover(float speed) {
    return R"(
    { "name": "Path", "children": [
        { "id": "p0", "name": "P0", "position": [0, 0] }, { "id": "p1", "name": "P1", "position": [4, 0] },
        { "id": "p2", "name": "P2", "position": [4, 2] }, { "id": "p3", "name": "P3", "position": [0, 2] },
        { "id": "p4", "name": "P4", "position": [0, 0] } ] },
    { "name": "Mover", "position": [-2, 1],
      "components": [ { "type": "TestPath", "_Paths": ["#p0", "#p1", "#p2", "#p3", "#p4"], "_Speed": )" +
           std::to_string(speed) + R"( } ] })";
}

class TestPathTest : public InteractionTest {
  protected:
    Vector3 At() { return game.Find("Mover").transform().position(); }
    float Angle() { return game.Find("Mover").transform().rotation().EulerAngles().z; }
};

// It goes to the first point, then round and round the points at its speed, turned along its way.
TEST_F(TestPathTest, TravelsTheRoundOverAndOverTurnedAlongItsWay) {
    Load(Mover(4), 6);
    const Vector3 corners[] = {{4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    int rounds = 0, corner = 0;
    float closest = 1e9f;
    bool sawBottom = false, sawRight = false;
    for (int frame = 0; frame < 60 * 9 && rounds < 2; ++frame) {
        game.StepFrames(1);
        const Vector3 p = At();
        if (std::fabs(p.x - 2) < 0.15f && p.y < 0.5f) {
            sawBottom = true;
            EXPECT_NEAR(Mathf::DeltaAngle(0, Angle()), 0, 8) << "heading right along the bottom";
        }
        if (std::fabs(p.y - 1) < 0.15f && p.x > 3) {
            sawRight = true;
            EXPECT_NEAR(Mathf::DeltaAngle(90, Angle()), 0, 8) << "heading up the right side";
        }
        closest = std::min(closest, Vector3::Distance(p, corners[corner]));
        if (closest < 0.1f) {  // reached this corner: on to the next
            closest = 1e9f;
            if (++corner == 4) corner = 0, ++rounds;
        }
    }
    EXPECT_EQ(rounds, 2) << "stuck before corner " << corner;
    EXPECT_TRUE(sawBottom && sawRight);

    const Vector3 a = At();  // at its speed: 4 units a second along the way
    game.StepSeconds(0.25f);
    EXPECT_NEAR(Vector3::Distance(a, At()), 1, 0.2f);
}

// Without a speed above 0 a round would take no time: one warning naming the mover, and it stays
// where it stands, unturned.
TEST_F(TestPathTest, WithoutASpeedItWarnsOnceAndStandsStill) {
    for (float speed : {0.f, -2.f}) {
        SCOPED_TRACE(speed);
        LogLines log;
        Load(Mover(speed), 6);
        game.StepSeconds(2);
        EXPECT_EQ(log.Count(LogLevel::Warning, "TestPath on 'Mover'"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "_Speed"), 1);
        EXPECT_TRUE(Near(At(), {-2, 1, 0}));
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, Angle()), 0);
    }
}

}  // namespace
}  // namespace dino::test
