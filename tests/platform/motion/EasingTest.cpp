/*
 * Checks the easing functions by their properties: exact end points, mirror symmetry, and how far
 * each family may stray from a steady rise. The helpers turn loop indices into EaseType values, so
 * the tests depend on the enum keeping Linear first and the families after it in groups of three.
 * A few values worked out by hand and the keyed curves come last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/motion/Easing.h"

using namespace dino;

namespace {

EaseType Type(int i) {
    return static_cast<EaseType>(i);
}
// Families come as in, out, in-out after Linear.
EaseType Member(int family, int member) {
    // The 1 skips Linear: family 2, member 1 is 1 + 6 + 1 = 8.
    return Type(1 + family * 3 + member);
}
constexpr int kFamilies = (kEaseTypeCount - 1) / 3;
// Back (7) and elastic (8) overshoot on purpose; bounce (9) dips back but stays within [0, 1].
bool Overshoots(int family) {
    return family == 7 || family == 8;
}
bool Bounces(int family) {
    return family == 9;
}

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        EXPECT_EQ(Ease(Type(i), 0), 0) << i;
        EXPECT_EQ(Ease(Type(i), 1), 1) << i;
        EXPECT_EQ(Ease(Type(i), -0.5f), 0) << i << ": progress is clamped";
        EXPECT_EQ(Ease(Type(i), 1.5f), 1) << i;
    }
}

TEST(Easing, OutMirrorsInAndInOutIsSymmetric) {
    for (int f = 0; f < kFamilies; ++f) {
        // Each t is paired with 1 - t, so 0.3 on the out curve is checked against 0.7 on the in
        // curve.
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            EXPECT_NEAR(Ease(Member(f, 1), t), 1 - Ease(Member(f, 0), 1 - t), 1e-5f) << f << " at " << t;
            EXPECT_NEAR(Ease(Member(f, 2), t), 1 - Ease(Member(f, 2), 1 - t), 1e-5f) << f << " at " << t;
        }
        EXPECT_NEAR(Ease(Member(f, 2), 0.5f), 0.5f, 1e-5f) << f;
    }
}

TEST(Easing, PlainCurvesRiseSteadilyBackAndElasticOvershootAndBounceStaysInside) {
    for (int f = 0; f < kFamilies; ++f) {
        for (int m = 0; m < 3; ++m) {
            float prev = 0, lo = 0, hi = 1;
            bool rising = true;
            for (int k = 1; k <= 200; ++k) {
                float v = Ease(Member(f, m), k / 200.f);
                // The small slack keeps rounding on flat stretches from counting as a fall.
                rising = rising && v >= prev - 1e-6f;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                prev = v;
            }
            if (Overshoots(f)) {
                EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << f << "/" << m;
            } else {
                // Cuts both ways: a plain curve must not fall at any step, and a bounce must fall
                // at least once.
                EXPECT_EQ(rising, !Bounces(f)) << f << "/" << m;
                EXPECT_GE(lo, 0) << f << "/" << m;
                EXPECT_LE(hi, 1) << f << "/" << m;
            }
        }
    }
}

TEST(Easing, TheNamedCurvesHaveTheirTextbookShapes) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // For example, in-out cubic at 0.25 is 4 x 0.25^3 = 0.0625, and in expo at 0.5 is 2^-5.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::EaseInQuad, 0.5f, 0.25f},
        {EaseType::EaseOutQuad, 0.5f, 0.75f},
        {EaseType::EaseInCubic, 0.5f, 0.125f},
        {EaseType::EaseOutCubic, 0.5f, 0.875f},
        {EaseType::EaseInOutCubic, 0.25f, 0.0625f},
        {EaseType::EaseOutSine, 0.5f, std::sqrt(0.5f)},
        {EaseType::EaseInExpo, 0.5f, 1 / 32.f},
        {EaseType::EaseOutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Ease(c.type, c.t), c.expected, 1e-6f) << static_cast<int>(c.type);
}

TEST(Easing, KeyedCurvesInterpolateBetweenKeysAndHoldBeyondThem) {
    // With no keys the progress comes back unchanged.
    EXPECT_EQ(EvaluateKeys({}, 0.3f), 0.3f);
    const std::vector<Vector2> keys{{0.2f, 1}, {0.6f, 3}, {1, 0}};
    EXPECT_EQ(EvaluateKeys(keys, 0), 1);
    EXPECT_FLOAT_EQ(EvaluateKeys(keys, 0.4f), 2);
    // Half-way between the keys at 0.6 and 1, so half-way from 3 down to 0.
    EXPECT_FLOAT_EQ(EvaluateKeys(keys, 0.8f), 1.5f);
    EXPECT_EQ(EvaluateKeys(keys, 1.2f), 0);
}
