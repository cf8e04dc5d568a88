// The soak's hand: where its gestures land for given weights and what is on the screen.
#include <gtest/gtest.h>

#include <map>

#include "soak/SoakInputPicker.h"

namespace dino {

namespace {

using Kind = SoakTarget::Kind;
const Vector2 kScreen{1280, 720};
// The dinosaur's and the hint's heights differ from the button row's 650, so Where can name a
// target from its point alone.
const Vector2 kDino{300, 200}, kHint{700, 400};

std::vector<SoakTarget> Screen(int buttons) {
    std::vector<SoakTarget> t{{Kind::Dinosaur, kDino}, {Kind::Hint, kHint}};
    // Buttons stand in one row at y 650, with x at 50, 150, 250 and so on. Ten of them end at x
    // 950, still within the 1280 wide screen.
    for (int i = 0; i < buttons; ++i) t.push_back({Kind::Button, {50.f + 100 * i, 650}});
    return t;
}

// Which target a point is, by its position ("anywhere" for a point on none).
const char* Where(Vector2 p) {
    if (p == kDino) return "dinosaur";
    if (p == kHint) return "hint";
    if (p.y == 650) return "button";
    return "anywhere";
}

std::map<std::string, double> Shares(SoakWeights w, const std::vector<SoakTarget>& targets, int draws) {
    // The fixed seed makes a run repeatable, so a share is either within its tolerance at every
    // run or at none.
    SoakRandom random(7);
    SoakInputPicker picker(random, w);
    std::map<std::string, double> shares;
    // Each draw adds 1/draws, so the shares sum to 1. A kind that is never drawn gets no entry,
    // and reading it later with [] gives 0.
    for (int i = 0; i < draws; ++i) shares[Where(picker.PickPoint(targets, kScreen))] += 1.0 / draws;
    return shares;
}

}  // namespace

// A kind's weight is shared by its targets: ten buttons weigh what one does.
TEST(SoakInputPicker, PointsGoToEachKindInProportionToItsWeight) {
    struct Case {
        SoakWeights weights;
        int buttons;
        double dinosaur, hint, button, anywhere;
    };
    // The first two rows expect the same shares although the buttons go from one to ten: 3 of 4 +
    // 6 + 3 + 2 = 15. Were the weight counted per button, ten would take 30 of 42.
    const Case cases[] = {
        {{.dinosaur = 4, .hint = 6, .button = 3, .anywhere = 2}, 1, 4 / 15., 6 / 15., 3 / 15., 2 / 15.},
        {{.dinosaur = 4, .hint = 6, .button = 3, .anywhere = 2}, 10, 4 / 15., 6 / 15., 3 / 15., 2 / 15.},
        {{.dinosaur = 1, .hint = 0, .button = 0, .anywhere = 0}, 3, 1, 0, 0, 0},
        {{.dinosaur = 0, .hint = 1, .button = 0, .anywhere = 1}, 3, 0, 0.5, 0, 0.5},
        // No button on the screen: its weight goes to the others.
        {{.dinosaur = 1, .hint = 1, .button = 5, .anywhere = 0}, 0, 0.5, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        auto shares = Shares(c.weights, Screen(c.buttons), 6000);
        // At 6000 draws a share of 0.5 has a standard deviation of about 0.0065, so 0.03 leaves
        // more than four of them.
        EXPECT_NEAR(shares["dinosaur"], c.dinosaur, 0.03) << c.buttons << " buttons";
        EXPECT_NEAR(shares["hint"], c.hint, 0.03) << c.buttons << " buttons";
        EXPECT_NEAR(shares["button"], c.button, 0.03) << c.buttons << " buttons";
        EXPECT_NEAR(shares["anywhere"], c.anywhere, 0.03) << c.buttons << " buttons";
    }
}

TEST(SoakInputPicker, EveryButtonIsReachedAndAnywhereStaysOnTheScreen) {
    SoakRandom random(3);
    SoakInputPicker picker(random, {.dinosaur = 0, .hint = 0, .button = 1, .anywhere = 1});
    std::vector<SoakTarget> targets = Screen(5);
    std::map<float, int> buttonHits;
    for (int i = 0; i < 2000; ++i) {
        Vector2 p = picker.PickPoint(targets, kScreen);
        if (p.y == 650) ++buttonHits[p.x];
        EXPECT_TRUE(p.x >= 0 && p.x <= kScreen.x && p.y >= 0 && p.y <= kScreen.y) << p.x << ", " << p.y;
    }
    // The keys are exact x positions, so this also fails if a button's point is moved off its
    // centre, which would add further keys.
    EXPECT_EQ(buttonHits.size(), 5u);
}

TEST(SoakInputPicker, DragsLiftTheDinosaurOntoAShownHint) {
    SoakRandom random(11);
    // Only the drag has a weight, and both chances are 1, so neither the kind nor the two ends are
    // left to the draw.
    SoakInputPicker picker(
        random,
        {.tap = 0, .hold = 0, .drag = 1, .back = 0, .rest = 0, .dragFromDinosaur = 1, .dragOntoHint = 1});
    for (int i = 0; i < 50; ++i) {
        SoakGesture g = picker.Next(Screen(2), kScreen);
        ASSERT_EQ(g.kind, SoakGesture::Kind::Drag);
        EXPECT_EQ(Where(g.from), std::string("dinosaur"));
        EXPECT_EQ(Where(g.to), std::string("hint"));
        EXPECT_GT(g.seconds, 0);
    }
}

TEST(SoakInputPicker, NoBackKeyWhereItWouldQuit) {
    SoakRandom random(5);
    // Back outweighs tap 100 to 1, so a back key let through where it is forbidden would show up
    // almost at once. Where it is allowed, about 495 of 500 draws should be backs, and the bound
    // of 450 leaves room.
    SoakInputPicker picker(random, {.tap = 1, .hold = 0, .drag = 0, .back = 100, .rest = 0});
    int backs = 0;
    for (int i = 0; i < 500; ++i) {
        EXPECT_NE(picker.Next(Screen(1), kScreen, false).kind, SoakGesture::Kind::Back);
        backs += picker.Next(Screen(1), kScreen, true).kind == SoakGesture::Kind::Back;
    }
    EXPECT_GT(backs, 450);
}

TEST(SoakInputPicker, TheSameSeedDrawsTheSameGestures) {
    // Each picker has a generator of its own. Sharing one would interleave the draws, and equal
    // seeds would prove nothing.
    SoakRandom a(42), b(42), c(43);
    SoakInputPicker pa(a), pb(b), pc(c);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        SoakGesture ga = pa.Next(Screen(3), kScreen), gb = pb.Next(Screen(3), kScreen),
                    gc = pc.Next(Screen(3), kScreen);
        EXPECT_EQ(ga.Describe(), gb.Describe());
        // Two seeds may draw the same gesture by chance, so only more than half of the 100 have to
        // differ.
        differ += ga.Describe() != gc.Describe();
    }
    EXPECT_GT(differ, 50);
}

}  // namespace dino
