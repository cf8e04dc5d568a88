// Guards: checks a tour makes on every frame, from where they are declared on.
#include <gtest/gtest.h>

#include <cstdio>

#include "TourFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

// Rises _Speed units a second and jumps _Jump up once, on the first frame at least _JumpAt seconds
// after its start; with _Respawn, another "Mover" appears there instead and this one goes.
class TourMover : public Script {
    DINO_COMPONENT(TourMover)
  public:
    // At 60 frames a second this is 0.6 / 60 = 0.01 a frame, so the frame of the jump moves 1.01
    // in all. The limits in the tests are chosen around these two numbers.
    float _Speed = 0.6f;
    float _JumpAt = 0.5f;
    float _Jump = 1;
    // Keeps the jump to a single frame. It is registered as well, so that a guard's "while" can
    // read it and stop watching once the jump has come.
    bool _Jumped = false;
    bool _Respawn = false;

  protected:
    // The jump is timed from the object's own start, whatever the game clock reads by then.
    void Start() override { start_ = Time::time(); }
    void Update() override {
        Vector3 p = transform().position();
        p.y += _Speed * Time::deltaTime();
        if (!_Jumped && Time::time() - start_ >= _JumpAt) {
            p.y += _Jump;
            _Jumped = true;
            if (_Respawn) {
                // The new object has no TourMover, so it stays where the jump would have ended.
                // Returning before the last setPosition means the old object never shows the jump:
                // its last height is the one of the frame before.
                SceneObject::Create("Mover")->transform().setPosition(p);
                Destroy(&gameObject());
                return;
            }
        }
        transform().setPosition(p);
    }

  private:
    float start_ = 0;
};

DINO_REGISTER(TourMover, Script) {
    t.Field("_Speed", &TourMover::_Speed);
    t.Field("_JumpAt", &TourMover::_JumpAt);
    t.Field("_Jump", &TourMover::_Jump);
    t.Field("_Jumped", &TourMover::_Jumped);
    t.Field("_Respawn", &TourMover::_Respawn);
}

}  // namespace dino

using namespace dino;

namespace {

// "Mover" rises 0.01 a frame and jumps 1 up half a second after the scene starts.
class Guards : public TourFixture {
  protected:
    std::vector<std::string> PlayFresh(const std::string& tour, bool respawn = false) {
        // Loading the scene again for each tour gives a new Mover at the origin with _Jumped
        // false, so one case cannot affect the next.
        game.LoadSceneText(
            std::string(R"({"objects":[{"name":"Mover","components":[{"type":"TourMover","_Respawn":)") +
            (respawn ? "true" : "false") + "}]}]}");
        return Play(tour);
    }
};

// One second in two steps; the jump comes during the second.
std::string TourWith(const std::string& guard) {
    // The first step covers 0 to 0.3 s and the second 0.3 to 1 s, so a jump at 0.5 s belongs to
    // step 2.
    return R"({"guards": [)" + guard + R"(], "steps": [{"wait": 0.3}, {"wait": 0.7}]})";
}

}  // namespace

TEST_F(Guards, MaxStepCatchesTheJumpOnly) {
    // A limit of 0.05 lets the steady 0.01 pass and catches 1.01, 1.5 lets both pass, and 0.005
    // already fails on the steady rise. On x nothing moves. The Mover is about 0.3 up when it
    // jumps to about 1.3, which is why "within 0.5" of the origin leaves the jump out as a "while"
    // but breaks as an "always". A missing object breaks a maxStep guard, unless its "while" is
    // false and the guard is not watching.
    struct Case {
        std::string guard;
        bool holds;
    } cases[] = {
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.05})", false},
        {R"({"maxStep": "Mover", "perFrame": 0.05})", false},
        {R"({"maxStep": "Mover", "axis": "x", "perFrame": 0.05})", true},
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 1.5})", true},
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.005})", false},
        // The steady rise alone (0.01 a frame) is within a tighter step.
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.02,
             "while": {"field": "TourMover._Jumped", "object": "Mover", "equals": false}})",
         true},
        // Only frames near the start are watched; the jump lands outside.
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.05,
             "while": {"position": "Mover", "near": [0, 0], "within": 0.5}})",
         true},
        {R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.05, "while": {"exists": "Mover"}})", false},
        {R"({"always": {"position": "Mover", "near": [0, 0], "within": 0.5}})", false},
        {R"({"always": {"exists": "Mover"}})", true},
        {R"({"maxStep": "Nobody", "perFrame": 1})", false},
        {R"({"maxStep": "Nobody", "perFrame": 1, "while": {"exists": "Nobody"}})", true},
    };
    for (auto& c : cases) {
        // A case passes when having no failure lines agrees with its holds, so a guard that should
        // break has to produce at least one line.
        auto failures = PlayFresh(TourWith(c.guard));
        EXPECT_EQ(failures.empty(), c.holds) << c.guard << "\n" << Joined(failures);
    }
}

TEST_F(Guards, FailureNamesTheGuardTheFrameTheStepAndTheValues) {
    auto failures =
        PlayFresh(TourWith(R"({"name": "steady", "maxStep": "Mover", "axis": "y", "perFrame": 0.05})"));
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    const std::string& f = failures[0];
    // rfind with position 0 matches only at the start of the line, so the guard's name and frame
    // must come first.
    EXPECT_EQ(f.rfind("guard steady at frame ", 0), 0u) << f;
    EXPECT_NE(f.find(", step 2 {\"wait\":0.7}: Mover y moved 1.010 in one frame ("), std::string::npos) << f;
    EXPECT_NE(f.find("), more than 0.050"), std::string::npos) << f;
    // The frame and the time agree (1/60 s frames), and both are where the jump is.
    long long frame = 0;
    double seconds = 0, from = 0, to = 0;
    // sscanf returns how many values it read. Asserting on 2 keeps the checks below from running
    // on the zeros these variables start with.
    ASSERT_EQ(std::sscanf(f.c_str(), "guard steady at frame %lld (%lf s)", &frame, &seconds), 2) << f;
    EXPECT_NEAR(seconds, frame / 60.0, 1e-3);
    // The jump comes on the first frame at or after 0.5 s. The upper bound leaves three frames (3
    // / 60 = 0.05 s) for the offset between the tour's clock and the object's start.
    EXPECT_GE(seconds, 0.5);
    EXPECT_LE(seconds, 0.55);
    // 14 is the length of "in one frame (", so reading begins at the first of the two heights.
    ASSERT_EQ(std::sscanf(f.c_str() + f.find("in one frame (") + 14, "%lf -> %lf", &from, &to), 2) << f;
    // One frame's rise plus the jump is 0.01 + 1. The tolerance covers the rounding of the two
    // printed heights.
    EXPECT_NEAR(to - from, 1.01, 2e-3);
    // The height before the jump is the steady rise so far, about 0.3 at 0.5 s. The tolerance is
    // two frames of rise.
    EXPECT_NEAR(from, seconds * 0.6, 0.02);
}

// Another object under the same name (the next scene's camera) starts the comparison afresh.
TEST_F(Guards, MaxStepDoesNotCompareOneObjectWithAnother) {
    auto failures = PlayFresh(TourWith(R"({"maxStep": "Mover", "axis": "y", "perFrame": 0.05})"), true);
    EXPECT_TRUE(failures.empty()) << Joined(failures);
    // Shows that the replacement did appear above the jump. Without this, an empty failure list
    // could also mean that nothing had happened.
    EXPECT_GT(game.Find("Mover").transform().position().y, 1);
}

TEST_F(Guards, AGuardStepWatchesFromThatStepOn) {
    const char* guard = R"({"guard": {"maxStep": "Mover", "axis": "y", "perFrame": 0.05}})";
    // The guard begins at 0.8 s, after the jump at 0.5 s, and sees only the steady rise.
    auto after = PlayFresh(std::string(R"({"steps": [{"wait": 0.8}, )") + guard + R"(, {"wait": 0.3}]})");
    EXPECT_TRUE(after.empty()) << Joined(after);
    // Here the guard begins at 0.2 s and the following wait runs to 0.8 s, so the jump falls
    // inside it. The guard step takes a number of its own, which makes that wait step 3.
    auto before = PlayFresh(std::string(R"({"steps": [{"wait": 0.2}, )") + guard + R"(, {"wait": 0.6}]})");
    ASSERT_EQ(before.size(), 1u) << Joined(before);
    EXPECT_NE(before[0].find(", step 3 {\"wait\":0.6}: Mover y moved"), std::string::npos) << before[0];
}

TEST_F(Guards, ABrokenGuardMakesOneLineForEachStepItIsBrokenIn) {
    // The loaded scene is called "test", so this guard is broken from its first frame to its last.
    // The frames of one step are gathered into one line, which gives two lines for two steps
    // instead of one for each frame.
    auto failures = PlayFresh(R"({"guards": [{"name": "here", "always": {"scene": "elsewhere"}}],
                                  "steps": [{"wait": 0.2}, {"wait": 0.1}]})");
    ASSERT_EQ(failures.size(), 2u) << Joined(failures);
    EXPECT_NE(failures[0].find("step 1 "), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("step 2 "), std::string::npos) << failures[1];
    EXPECT_NE(failures[0].find(": the active scene is \"test\""), std::string::npos) << failures[0];
    // 0.2 s of 1/60 s frames: the first frame and eleven or so more.
    int more = 0;
    ASSERT_EQ(
        std::sscanf(failures[0].c_str() + failures[0].find("(and on "), "(and on %d more frames", &more), 1)
        << failures[0];
    EXPECT_NEAR(more, 11, 1);
}

TEST(TourGuardFile, MalformedGuardsNameWhere) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"guards": {"maxStep": "A"}, "steps": []})", "\"guards\" must be a list of guards"},
        {R"({"guards": [{"maxStep": "A"}], "steps": []})", "guards[0]: a maxStep guard needs \"perFrame\""},
        {R"({"guards": [{"maxStep": "A", "perFrame": -1}], "steps": []})",
         "guards[0]: a maxStep guard needs"},
        {R"({"guards": [{"maxStep": 3, "perFrame": 1}], "steps": []})",
         "guards[0].maxStep: expected an object"},
        {R"({"guards": [{"maxStep": "A", "perFrame": 1, "axis": "z"}], "steps": []})",
         "guards[0].axis: expected"},
        {R"({"guards": [{"maxStep": "A", "perFrame": 1, "while": {"bogus": 1}}], "steps": []})",
         "guards[0].while: unknown condition"},
        {R"({"guards": [{"always": {"bogus": 1}}], "steps": []})", "guards[0].always: unknown condition"},
        {R"({"guards": [{"always": {"scene": "a"}, "name": 3}], "steps": []})",
         "guards[0].name: expected a string"},
        {R"({"guards": [1], "steps": []})", "guards[0]: expected a guard object"},
        {R"({"steps": [{"wait": 1}, {"guard": {"jump": 2}}]})", "steps[1].guard: unknown guard"},
    };
    // Parse errors give the place as a path counted from 0, so steps[1] is the second step, while
    // the failure lines of a played tour count steps from 1. A guard in the list is named
    // guards[0], and one declared by a step is named under that step.
    for (auto& c : cases) {
        Tour t;
        std::string err;
        EXPECT_FALSE(Tour::Parse(c.text, "bad.json", t, err)) << c.text;
        EXPECT_NE(err.find("bad.json: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    }
}
