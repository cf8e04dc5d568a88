// Each step kind baked into curves and checked against values worked out by hand.
#include <cmath>

#include "Fixture.h"

namespace dino::animsrc {
namespace {

using Baking = AnimSrcFixture;

// A move eased in and out is halfway at its midpoint and a quarter of the cubic ease's 4u³ at a
// quarter of its time; a hop is a parabola over the line; a Bézier passes its curve's midpoint.
TEST_F(Baking, MovesFollowTheirPathsWithTheirEasing) {
    struct Case {
        const char* move;
        double t, x, y, endX;
    };
    const Case cases[] = {
        {R"({"move": "Dino", "to": [2, 0.67], "for": 1})", 0.5, 1.0, 0.67, 2},
        {R"({"move": "Dino", "to": [2, 0.67], "for": 1})", 0.25, 2 * 4 * 0.25 * 0.25 * 0.25, 0.67, 2},
        {R"({"move": "Dino", "to": [2, 0.67], "for": 1, "ease": "linear"})", 0.25, 0.5, 0.67, 2},
        {R"({"move": "Dino", "to": [2, 0.67], "arc": 1, "for": 1, "squashes": false})", 0.5, 1.0, 1.67, 2},
        {R"({"move": "Dino", "to": [2, 0.67], "arc": 1, "for": 1, "squashes": false})", 0.25, 0.5,
         0.67 + 0.75, 2},
        {R"({"move": "Dino", "to": [2, 0.67], "via": [[1, 2.67]], "for": 1, "ease": "linear"})", 0.5, 1.0,
         1.67, 2},
        {R"({"move": "Dino", "by": [-1, 1], "for": 1, "ease": "linear"})", 1.0, -1.0, 1.67, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.move);
        auto clip = Clip(Source(std::string(R"({"a": [)") + k.move + "]}"));
        EXPECT_NEAR(Sample(clip, "Dino", "localPosition.x", k.t), k.x, 0.003);
        EXPECT_NEAR(Sample(clip, "Dino", "localPosition.y", k.t, 0.67), k.y, 0.003);
        EXPECT_NEAR(Sample(clip, "Dino", "localPosition.x", 2), k.endX, 1e-4) << "ends exactly on its point";
    }
}

// A pose blends part offsets from the rest layout; "rest" brings them back; the double's scale is
// relative to its natural size and keeps its facing.
TEST_F(Baking, PosesBlendOffsetsFromTheRestLayout) {
    auto clip =
        Clip(Source(R"({"a": [{"pose": "nod", "for": 1, "ease": "linear"}, {"pose": "rest", "for": 1}]})", 2,
                    R"({"nod": {"Head": {"rot": 20, "y": 0.1}, "Dino": {"scale": 0.5}}})"));
    EXPECT_NEAR(Sample(clip, "Dino/Head", "localEulerAngles.z", 0.5), 10, 0.15);
    EXPECT_NEAR(Sample(clip, "Dino/Head", "localPosition.y", 1.0), 0.26, 0.002);
    EXPECT_NEAR(Sample(clip, "Dino", "localScale.x", 1.0), -0.5, 0.002);
    EXPECT_NEAR(Sample(clip, "Dino", "localScale.y", 1.0), 0.5, 0.002);
    EXPECT_NEAR(Sample(clip, "Dino/Head", "localEulerAngles.z", 1.5), 10, 0.15) << "eased back halfway";
    EXPECT_NEAR(Sample(clip, "Dino/Head", "localEulerAngles.z", 2), 0, 1e-4);
    EXPECT_NEAR(Sample(clip, "Dino", "localScale.x", 2), -1, 1e-4);
}

// Squash and stretch keep the area (width × height), peak where asked, keep the soles on the
// ground (the pivot drops by the feet depth times the lost height) and end at rest.
TEST_F(Baking, SquashAndStretchKeepTheArea) {
    for (const char* kind : {"squash", "stretch"}) {
        SCOPED_TRACE(kind);
        auto clip = Clip(
            Source(std::string(R"({"a": [{")") + kind + R"(": "Dino", "by": 0.2, "for": 1, "at": 0.5}]})"));
        const double sign = std::string(kind) == "squash" ? -1 : 1;
        for (double t : {0.7, 1.0, 1.2}) {
            const double sx = Sample(clip, "Dino", "localScale.x", t),
                         sy = Sample(clip, "Dino", "localScale.y", t);
            EXPECT_NEAR(std::abs(sx * sy), 1, 0.004) << t;
            EXPECT_NEAR(Sample(clip, "Dino", "localPosition.y", t), 0.67 + 0.67 * (sy - 1), 0.003) << t;
        }
        EXPECT_NEAR(Sample(clip, "Dino", "localScale.y", 1.0), 1 + sign * 0.2, 0.002) << "the peak";
        EXPECT_NEAR(Sample(clip, "Dino", "localScale.y", 1.6), 1, 0.002) << "over";
        EXPECT_NEAR(Sample(clip, "Dino", "localScale.y", 2), 1, 1e-4);
        EXPECT_NEAR(Sample(clip, "Dino", "localScale.x", 2), -1, 1e-4);
    }
}

// A swing is a sine of its period under an envelope that starts and ends at zero.
TEST_F(Baking, SwingsOscillateAndSettle) {
    auto clip = Clip(Source(R"({"a": [{"swing": "Tail", "rot": 10, "period": 0.4, "for": 1.6}]})"));
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 0.5), 10, 0.3) << "a crest, past the ramp";
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 0.7), -10, 0.3) << "a trough";
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 0.8), 0, 0.3);
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 1.7), 0, 0.1);
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 2), 0, 1e-4);
}

// Swaps, orders, shows and hides are stepped keys from the rest value; events keep their times.
TEST_F(Baking, InstantStepsLandOnTheirTimes) {
    auto clip = Clip(Source(R"({
        "a": [{"swap": "Head", "to": "head_surprised", "at": 0.3}, {"swap": "Head", "to": "Textures/x/y", "at": 0.5}],
        "b": [{"order": "Dino", "to": 30, "at": 0.4}, {"hide": "Rock", "at": 1.2}, {"hide": "Dino", "object": true}],
        "c": [{"event": "Land", "at": 0.65}, {"event": "Call", "int": 2, "at": 1.25}]})"));
    auto curve = [&](const std::string& path, const std::string& property) {
        for (const auto& c : clip["curves"])
            if (c["path"] == path && c["property"] == property) return c["keys"];
        return nlohmann::json();
    };
    EXPECT_EQ(curve("Dino/Head", "SpriteRenderer.sprite"),
              nlohmann::json::parse(R"([[0, "Textures/dino/head"], [0.3, "Textures/dino/head_surprised"],
                                        [0.5, "Textures/x/y"]])"));
    // The whole double moves by one step and keeps its layering.
    EXPECT_EQ(curve("Dino", "SpriteRenderer.sortingOrder"), nlohmann::json::parse("[[0, 50], [0.4, 30]]"));
    EXPECT_EQ(curve("Dino/Head", "SpriteRenderer.sortingOrder"),
              nlohmann::json::parse("[[0, 51], [0.4, 31]]"));
    EXPECT_EQ(curve("Dino/Tail", "SpriteRenderer.sortingOrder"),
              nlohmann::json::parse("[[0, 49], [0.4, 29]]"));
    EXPECT_EQ(curve("Rock", "SpriteRenderer.enabled"), nlohmann::json::parse("[[0, true], [1.2, false]]"));
    EXPECT_EQ(curve("Dino", "active"), nlohmann::json::parse("[[0, true], [1.2, false]]"));
    EXPECT_EQ(clip["events"], nlohmann::json::parse(R"([{"time": 0.65, "method": "Land"},
                                                         {"time": 1.25, "method": "Call", "int": 2}])"));
}

// A fade blends the alpha; facing turns the width through zero to the other side.
TEST_F(Baking, FadeAndFaceBlend) {
    auto clip = Clip(Source(R"({"a": [{"fade": "Rock", "to": 0, "for": 1, "ease": "linear"}],
                                "b": [{"face": "Dino", "to": "right", "for": 1, "ease": "linear"}]})"));
    EXPECT_NEAR(Sample(clip, "Rock", "SpriteRenderer.color.a", 0.25), 0.75, 0.004);
    EXPECT_NEAR(Sample(clip, "Dino", "localScale.x", 0.5), 0, 0.002);
    EXPECT_NEAR(Sample(clip, "Dino", "localScale.x", 1.5), 1, 1e-4);
}

// With follow-through on, a hop swings the tail by itself, and it is back at rest at the end.
TEST_F(Baking, FollowThroughLagsAndSettles) {
    std::string source =
        Source(R"({"a": [{"move": "Dino", "by": [1, 0], "arc": 0.5, "for": 0.5, "at": 0.3}]})");
    source.replace(source.find(R"("follow": false)"), 15, R"("follow": {"Tail": 1})");
    auto clip = Clip(source);
    double most = 0;
    for (double t = 0; t < 2; t += 0.02)
        most = std::max(most, std::abs(Sample(clip, "Dino/Tail", "localEulerAngles.z", t, 0)));
    EXPECT_GT(most, 3);
    EXPECT_NEAR(Sample(clip, "Dino/Tail", "localEulerAngles.z", 2), 0, 1e-4);
    EXPECT_TRUE(std::isnan(Sample(clip, "Dino/Head", "localEulerAngles.z", 1))) << "only the parts asked for";
}

}  // namespace
}  // namespace dino::animsrc
