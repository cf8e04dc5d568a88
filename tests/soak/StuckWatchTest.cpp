// The watch on the dinosaur's control: a minute of system control is a stuck play, less is not.
#include <gtest/gtest.h>

#include "soak/StuckWatch.h"

namespace dino {

namespace {
// Feeds one look every 1/60 s from `from` to `to` and returns the time of the first fire (-1: none).
double FirstFire(StuckWatch& w, bool system, double from, double to) {
    for (double t = from; t <= to + 1e-9; t += 1 / 60.0)
        if (w.Feed(system, t)) return t;
    return -1;
}
}  // namespace

TEST(StuckWatch, FiresAfterAMinuteOfSystemControlAndNotBefore) {
    StuckWatch w(60);
    EXPECT_EQ(FirstFire(w, true, 10, 70), -1) << "exactly a minute is not yet stuck";
    double fired = FirstFire(w, true, 70 + 1 / 60.0, 71);
    EXPECT_NEAR(fired, 70 + 1 / 60.0, 1e-6);
    EXPECT_DOUBLE_EQ(w.since(), 10);
    EXPECT_EQ(FirstFire(w, true, 71, 300), -1) << "one stretch fires once";
}

TEST(StuckWatch, ControlGivenBackStartsTheMinuteAgain) {
    StuckWatch w(60);
    EXPECT_EQ(FirstFire(w, true, 0, 50), -1);
    EXPECT_FALSE(w.Feed(false, 50.5));
    EXPECT_EQ(FirstFire(w, true, 51, 110), -1) << "the stretch began at 51 s";
    EXPECT_GT(FirstFire(w, true, 111.1, 112), 0);
    // After a fire and control back, a new stretch may fire again.
    EXPECT_FALSE(w.Feed(false, 113));
    EXPECT_GT(FirstFire(w, true, 114, 175), 174);
    EXPECT_EQ(w.stretches(), 3);
}

TEST(StuckWatch, ThePlayersControlNeverFires) {
    StuckWatch w(1);
    EXPECT_EQ(FirstFire(w, false, 0, 100), -1);
    EXPECT_FALSE(w.underSystemControl());
}

}  // namespace dino
