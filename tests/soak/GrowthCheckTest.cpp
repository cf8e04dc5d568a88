// The check of live object counts across visits of a scene.
#include <gtest/gtest.h>

#include <vector>

#include "soak/GrowthCheck.h"

namespace dino {

namespace {
// The visit (1-based) on which the check flags the counts, 0 for none.
int FlaggedAt(const std::vector<size_t>& counts, int streak = 4) {
    GrowthCheck g(streak);
    for (size_t i = 0; i < counts.size(); ++i)
        if (g.Record("Forest", counts[i])) return static_cast<int>(i + 1);
    return 0;
}
}  // namespace

TEST(GrowthCheck, FlagsAGrowingSceneAndNotASteadyOne) {
    struct Case {
        const char* what;
        std::vector<size_t> counts;
        int flaggedAt;
    };
    const Case cases[] = {
        {"steady", {800, 800, 800, 800, 800, 800, 800, 800}, 0},
        {"wobbling", {800, 803, 799, 802, 804, 801, 798, 803, 805, 800}, 0},
        {"a cache filling, then full", {800, 806, 811, 811, 809, 811, 811, 810, 811}, 0},
        {"a leak at every visit", {800, 812, 824, 836, 848, 860}, 5},
        {"a leak of one object", {800, 801, 802, 803, 804}, 5},
        {"a leak that starts late", {800, 800, 801, 800, 807, 814, 821, 828}, 8},
        {"a leak with a wobble", {800, 815, 812, 830, 845, 860, 875}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(FlaggedAt(c.counts), c.flaggedAt) << c.what;
}

TEST(GrowthCheck, ScenesAreCountedApartAndFlaggedOnce) {
    GrowthCheck g(2);
    // Two scenes taking turns: the title is steady, the island leaks.
    bool titleFlagged = false;
    int islandFlags = 0;
    for (size_t visit = 0; visit < 6; ++visit) {
        titleFlagged |= g.Record("title", 500);
        islandFlags += g.Record("Forest", 900 + 10 * visit);
    }
    EXPECT_FALSE(titleFlagged);
    EXPECT_EQ(islandFlags, 1);
    EXPECT_EQ(g.Describe("Forest"), "Forest: 900 910 920 930 940 950");
    EXPECT_EQ(g.Summary("Forest"), "Forest: 6 entries, live objects 900 first, 900..950, 950 last");
    EXPECT_EQ(g.visits("title").size(), 6u);
}

}  // namespace dino
