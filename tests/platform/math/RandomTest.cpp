/*
 * Checks the static Random generator: the bounds of its integer and float ranges, the mapping from
 * raw bits to the unit interval, and repeatability from a seed. The tests seed it before drawing,
 * because its state is shared and would otherwise depend on earlier draws. A fixed list of seeds
 * makes a failure reproducible.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/math/Random.h"

using namespace dino;

namespace {
constexpr uint32_t kSeeds[] = {0, 1, 7, 42, 12345, 0xDEADBEEF, 0xFFFFFFFF};
constexpr int kDraws = 2000;
}  // namespace

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    struct Case {
        int min, max;
    } cases[] = {{0, 2}, {0, 10}, {-5, 5}, {3, 4}, {-100, -90}, {0, 3}};
    for (uint32_t seed : kSeeds) {
        Random::Seed(seed);
        for (auto c : cases) {
            // A set drops repeats, so its size equals max - min only if each value came up; {3, 4}
            // can yield only 3. The widest range holds 10 values, few against 2000 draws.
            std::set<int> seen;
            for (int i = 0; i < kDraws; ++i) {
                int v = Random::Range(c.min, c.max);
                ASSERT_GE(v, c.min) << "seed " << seed;
                ASSERT_LT(v, c.max) << "seed " << seed;
                seen.insert(v);
            }
            EXPECT_EQ(seen.size(), size_t(c.max - c.min))
                << "[" << c.min << ", " << c.max << ") seed " << seed;
        }
    }
}

TEST(Random, IntRangeGivesMinWhenEmptyOrReversed) {
    // The last pair is the extreme reversed case, where max - min does not fit in an int.
    struct Case {
        int min, max;
    } cases[] = {{5, 5}, {5, 4}, {0, -10}, {INT_MAX, INT_MIN}};
    Random::Seed(3);
    for (auto c : cases)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

TEST(Random, IntRangeHandlesTheWidestSpan) {
    Random::Seed(9);
    bool negative = false, positive = false;
    for (int i = 0; i < kDraws; ++i) {
        // The span of 2^32 - 1 values exceeds int as well; seeing both signs shows that the draws
        // are not confined to one half.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    struct Case {
        float min, max;
    } cases[] = {{0.f, 1.f}, {-2.5f, 2.5f}, {10.f, 10.001f}, {3.f, -3.f}, {1e6f, 1e6f + 1.f}, {0.5f, 0.5f}};
    for (uint32_t seed : kSeeds) {
        Random::Seed(seed);
        for (auto c : cases) {
            // Float bounds may come reversed, as in {3, -3}, and both ends are allowed, unlike the
            // integer range.
            float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
            // Each starts at the opposite bound so that draws can only pull it outwards. For {0.5,
            // 0.5} both stay at 0.5 and the spread checks hold with equality.
            float smallest = hi, largest = lo;
            for (int i = 0; i < kDraws; ++i) {
                float v = Random::Range(c.min, c.max);
                ASSERT_GE(v, lo);
                ASSERT_LE(v, hi);
                smallest = std::min(smallest, v);
                largest = std::max(largest, v);
            }
            // Spread over the range, not stuck near one end.
            EXPECT_LE(smallest, lo + (hi - lo) * 0.05f);
            EXPECT_GE(largest, hi - (hi - lo) * 0.05f);
        }
    }
}

TEST(Random, UnitMapReachesBothEndsInOrder) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.f);
    float prev = -1.f;
    // The counter is 64 bits wide because a 32-bit one would wrap at the top and never exceed the
    // limit, leaving the loop endless.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x00F0F0F1u) {
        float v = Random::UnitFromBits(static_cast<uint32_t>(bits));
        EXPECT_GE(v, prev);
        EXPECT_LE(v, 1.f);
        prev = v;
    }
    Random::Seed(5);
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST(Random, SameSeedRepeatsTheMixedSequence) {
    // Mixes the three kinds of draw, so they must repeat together in this order and not just each
    // by itself.
    auto draw = [](uint32_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 300; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.f, 1.f));
            out.push_back(Random::value());
        }
        return out;
    };
    for (uint32_t seed : kSeeds) {
        auto first = draw(seed);
        EXPECT_EQ(first, draw(seed)) << "seed " << seed;
        // For the largest seed, seed + 1 wraps to 0, which is well defined for unsigned values.
        EXPECT_NE(first, draw(seed + 1)) << "seed " << seed;
    }
}
