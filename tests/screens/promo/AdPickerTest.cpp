/*
 * Checks the choice of promoted apps without a scene or a server. Configs are built as JSON text
 * by the fixture's Item and Config, parsed into an AdMessage and handed to AdPicker. Random picks
 * are repeated over a range of fixed seeds, so a failure can be reproduced from its seed. The
 * shared generator is seeded right before a list is drawn, which also lets two calls be compared
 * draw for draw.
 */
#include "screens/promo/AdPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PromoFixture.h"
#include "platform/math/Random.h"
#include "platform/net/JsonRecord.h"
#include "screens/promo/AdMessage.h"

namespace dino::test {
namespace {

struct FeaturedCase {
    std::vector<int> list;
    int own;
    std::optional<int> expected;
};

// Order decides: {5, 6} gives 6 when this game is 5, but 5 when it is 7. A list holding just this
// game gives no value, like an empty one.
TEST(AdPicker, FeaturesTheFirstAppThatIsNotThisGame) {
    const FeaturedCase cases[] = {
        {{5, 6}, 5, 6}, {{5, 6}, 7, 5}, {{6, 5}, 5, 6}, {{5}, 5, std::nullopt}, {{}, 5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AdPicker::Featured(c.list, c.own), c.expected) << c.list.size();
}

// Uses EXPECT because ASSERT needs a function returning void; after a parse failure the test is
// marked failed but carries on with what was read.
AdMessage Parse(const std::string& text) {
    AdMessage m;
    EXPECT_EQ(JsonRecordReader::Read(text, m), "");
    return m;
}

// Five candidates (1..5), this game (6) also a candidate, one without a Google page (7), one not
// in the random mode (8).
AdMessage Candidates() {
    return Parse(Config(
        1, {Item(1), Item(2), Item(6), Item(3), Item(7, true, 40, ""), Item(4), Item(8, false), Item(5)}));
}

struct CountCase {
    int maxNum;
    size_t expected;
};

// Between the limits the count is exact; 9 is cut to the five candidates, and 0 and -2 give an
// empty list.
TEST(AdPicker, RandomModeShowsMaxNumDistinctCandidatesWithoutThisGame) {
    const std::set<int> candidates{1, 2, 3, 4, 5};
    const CountCase cases[] = {{3, 3}, {1, 1}, {5, 5}, {9, 5}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Random::Seed(seed);
            const auto list = AdPicker::RandomList(Candidates(), AdStore::Google, 6, c.maxNum);
            ASSERT_EQ(list.size(), c.expected) << "maxNum " << c.maxNum;
            const std::set<int> unique(list.begin(), list.end());
            EXPECT_EQ(unique.size(), list.size());
            // std::includes needs both ranges sorted, which the sets provide. Equal sizes above
            // rule out duplicates, and this rules out apps 6, 7 and 8.
            EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), unique.begin(), unique.end()))
                << "maxNum " << c.maxNum << " seed " << seed;
        }
    }
}

TEST(AdPicker, AHugeMaxNumActsAsTheCandidateCount) {
    // Five candidates: any larger count must pick and shuffle exactly as five does, whatever its size
    // (a config said two billion, and the panel froze while the shuffle ran that many times).
    for (const int maxNum : {9, 2'000'000'000}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Random::Seed(seed);
            const auto five = AdPicker::RandomList(Candidates(), AdStore::Google, 6, 5);
            // Seeded again so that both calls start from the same random state; one extra draw
            // caused by the larger count could change the result.
            Random::Seed(seed);
            EXPECT_EQ(AdPicker::RandomList(Candidates(), AdStore::Google, 6, maxNum), five)
                << "maxNum " << maxNum << " seed " << seed;
        }
    }
}

TEST(AdPicker, RandomModeVariesWhichAppsAndOrder) {
    std::set<std::vector<int>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        seen.insert(AdPicker::RandomList(Candidates(), AdStore::Google, 6, 3));
    }
    // Three of five in order allow 5 * 4 * 3 = 60 lists, so more than 5 different ones in 40 seeds
    // is a loose bound that a fixed choice or order would miss.
    EXPECT_GT(seen.size(), 5u);
}

TEST(AdPicker, AnEmptyStoreAddressKeepsAnAppOutOfThatStoresRandomMode) {
    // App 7 has an Apple page but no Google page.
    bool seenInApple = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        const auto google = AdPicker::RandomList(Candidates(), AdStore::Google, 6, 6);
        EXPECT_EQ(std::count(google.begin(), google.end(), 7), 0);
        // Items carry an Apple address, so six apps qualify here (1 to 5 and 7) and asking for six
        // leaves room for app 7.
        const auto apple = AdPicker::RandomList(Candidates(), AdStore::Apple, 6, 6);
        seenInApple = seenInApple || std::count(apple.begin(), apple.end(), 7) == 1;
    }
    EXPECT_TRUE(seenInApple);
}

TEST(AdPicker, NoRandomItemsFeatureNothing) {
    const AdMessage m = Parse(Config(1, {Item(1, false), Item(2, false)}));
    // The own id 0 matches neither item, so the list is empty because of their RandomAd flags
    // alone.
    EXPECT_TRUE(AdPicker::RandomList(m, AdStore::Google, 0, 3).empty());
}

}  // namespace
}  // namespace dino::test
