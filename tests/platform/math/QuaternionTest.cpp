/*
 * Checks the angle conventions of the math types: degrees, counter-clockwise turns about z, and
 * wrapping.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace dino;

TEST(Quaternion, EulerRoundTripsInDegrees) {
    // Angles come back within one positive turn: -90 returns as 270 and 450 as 90.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 90}, {0, 0, 90}},     {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},
        {{30, 40, 50}, {30, 40, 50}}, {{0, 180, 0}, {0, 180, 0}},
    };
    for (auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
    }
}

TEST(Quaternion, RotatesVectorsCounterClockwiseAboutZ) {
    Vector3 v = Quaternion::AngleZ(90) * Vector3{1, 0, 0};
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

// The result is the shortest signed turn from the first angle to the second: 350 to 10 crosses
// zero and gives +20, the reverse -20. A half turn comes out positive.
TEST(Mathf, DeltaAngleWrapsIntoHalfTurn) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
}
