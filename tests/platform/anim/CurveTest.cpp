/*
 * Checks that the curves of an animation clip reach the objects and components they name, with the
 * right value at chosen times. Make writes a clip from JSON and builds a one-state controller, a
 * Dino/Body/Head hierarchy and an animator on the root. PoseAt then puts the clip at an exact
 * time, so a test can read transforms and fields without running frames. The last test runs engine
 * frames instead, to count warnings over many evaluations. Make has to come first in each test,
 * because it fills the pointers that the rest uses.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace dino;

namespace {

class CurveTest : public AnimFixture {
  protected:
    // One state "S" playing `clipJson` on a fresh object "Dino" with children Body and Body/Head.
    void Make(std::string_view clipJson) {
        Clip("Animations/s", clipJson);
        auto ctrl = Controller(R"({"states": {"S": {"clip": "Animations/s"}}})");
        dino = SceneObject::Create("Dino");
        body = SceneObject::Create("Body", dino);
        head = SceneObject::Create("Head", body);
        anim = AddAnimator(*dino, ctrl);
    }
    // Writes the pose at `t` seconds of a clip `length` long.
    void PoseAt(float t, float length) {
        // Play takes its start as a fraction of the clip, so 0.25 s of a 2 s clip is passed as
        // 0.125. Evaluate(0) then applies the pose without moving time on.
        anim->Play("S", t / length);
        anim->Evaluate(0);
    }

    // Null until Make runs. A test may destroy one of these objects, after which its pointer must
    // not be used.
    SceneObject* dino = nullptr;
    SceneObject* body = nullptr;
    SceneObject* head = nullptr;
    Animator* anim = nullptr;
};

TEST_F(CurveTest, StepLinearAndSmoothKeysGiveTheirValuesBetweenKeys) {
    Make(R"({"length": 2, "curves": [
        {"property": "localPosition.x", "interpolation": "step", "keys": [[0, 0], [1, 8], [2, 4]]},
        {"property": "localPosition.y", "keys": [[0, 0], [1, 8], [2, 4]]},
        {"property": "localPosition.z", "interpolation": "smooth", "keys": [[0, 0], [1, 8], [2, 4]]},
        {"property": "localScale.x", "keys": [[0.5, 3, "step"], [1, 6], [1.5, 2]]}
    ]})");
    // At 1.25 s, a quarter of the way from 8 to 4, step still gives 8, linear 8 − 4 · 0.25 = 7 and
    // smooth 8 − 4 · 0.15625 = 7.375; mixed is halfway from 6 to 2, so 4. At 2 s the clip must
    // give its last keys, not wrap to the first.
    struct Case {
        float t, step, linear, smooth, mixed;
    };
    // smooth: 3u² − 2u³ is 0.15625 at u = 0.25 and 0.84375 at u = 0.75. The mixed curve holds its
    // first key before it, steps out of it and is linear after.
    const Case cases[] = {
        {0, 0, 0, 0, 3}, {0.25f, 0, 2, 1.25f, 3},  {0.5f, 0, 4, 4, 3},       {0.75f, 0, 6, 6.75f, 3},
        {1, 8, 8, 8, 6}, {1.25f, 8, 7, 7.375f, 4}, {1.75f, 8, 5, 4.625f, 2}, {2, 4, 4, 4, 2},
    };
    for (const Case& c : cases) {
        PoseAt(c.t, 2);
        Vector3 p = dino->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.step) << "t = " << c.t;
        EXPECT_FLOAT_EQ(p.y, c.linear) << "t = " << c.t;
        EXPECT_FLOAT_EQ(p.z, c.smooth) << "t = " << c.t;
        EXPECT_FLOAT_EQ(dino->transform().localScale().x, c.mixed) << "t = " << c.t;
    }
}

TEST_F(CurveTest, CurvesOnChildPathsMoveTheDescendantsOnly) {
    Make(R"({"length": 1, "curves": [
        {"path": "Body/Head", "property": "localPosition.y", "keys": [[0, 0], [1, 1]]},
        {"path": "Body/Head", "property": "localScale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Body", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Body", "property": "active", "keys": [[0, true], [0.5, false]]}
    ]})");
    // A quarter of the way through, the scale is 1 + 2 · 0.25 = 1.5 and the angle 90 · 0.25 =
    // 22.5. The active flag does not blend: it stays true until the key at 0.5.
    PoseAt(0.25f, 1);
    EXPECT_FLOAT_EQ(head->transform().localPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(head->transform().localScale().y, 1.5f);
    EXPECT_NEAR(body->transform().localEulerAngles().z, 22.5f, 1e-4f);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(dino->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(dino->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(dino->transform().localEulerAngles().z, 0, 1e-6f);

    PoseAt(0.75f, 1);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FLOAT_EQ(head->transform().localPosition().y, 0.75f) << "inactive objects are still animated";
}

TEST_F(CurveTest, CurvesDriveReflectedFieldsOfComponents) {
    auto a = Sprite("Sprites/a");
    auto b = Sprite("Sprites/b");
    Make(R"({"length": 1, "curves": [
        {"path": "Body", "property": "TestRenderer.color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Body", "property": "TestRenderer.sortingOrder", "keys": [[0, 0], [1, 10]]},
        {"path": "Body", "property": "TestRenderer.flipX", "keys": [[0, false], [0.5, true]]},
        {"path": "Body", "property": "TestRenderer.weight", "interpolation": "smooth", "keys": [[0, 0], [1, 2]]},
        {"path": "Body", "property": "TestRenderer.enabled", "keys": [[0, true], [0.75, false]]},
        {"path": "Body", "property": "TestRenderer.sprite",
         "keys": [[0, "Sprites/a"], [0.5, "Sprites/b"], [0.75, null], [0.9, "Sprites/a"]]},
        {"property": "TestRenderer.color", "keys": [[0, [1, 0, 0, 1]], [1, "#0000FF80"]]}
    ]})");
    // The components are added after the clip has loaded but before the first pose, so the curves
    // have to find them when played, not when loaded.
    auto* r = body->AddComponent<TestRenderer>();
    r->color = {0.2f, 0.3f, 0.4f, 1};
    auto* own = dino->AddComponent<TestRenderer>();
    const int callsAfterLoad = resolverCalls;

    struct Case {
        float t, alpha;
        int order;
        bool flip;
        float weight;
        bool enabled;
        TestSprite* sprite;
    };
    // The integer curve rounds: 2.5 gives 3 and 9.5 gives 10. The smooth weight at 0.8 is 2 · (3 ·
    // 0.64 − 2 · 0.512) = 1.792. A key counts from its own time on, so at 0.5 the flip and the
    // second sprite already hold, and the null key empties the sprite from 0.75 to 0.9.
    const Case cases[] = {
        {0.25f, 0.75f, 3, false, 0.3125f, true, a.get()},
        {0.5f, 0.5f, 5, true, 1, true, b.get()},
        {0.8f, 0.2f, 8, true, 1.792f, false, nullptr},
        {0.95f, 0.05f, 10, true, 1.9855f, false, a.get()},
    };
    for (const Case& c : cases) {
        PoseAt(c.t, 1);
        EXPECT_NEAR(r->color.a, c.alpha, 1e-5f) << "t = " << c.t;
        EXPECT_EQ(r->color.r, 0.2f) << "only the alpha channel is animated";
        EXPECT_EQ(r->sortingOrder, c.order) << "t = " << c.t;
        EXPECT_EQ(r->flipX, c.flip) << "t = " << c.t;
        EXPECT_NEAR(r->weight, c.weight, 1e-4f) << "t = " << c.t;
        EXPECT_EQ(r->enabled(), c.enabled) << "t = " << c.t;
        EXPECT_EQ(r->sprite.get(), c.sprite) << "t = " << c.t;
    }
    // Halfway from opaque red to #0000FF80 each channel is the mean of both keys; the last byte,
    // 0x80, is an alpha of 128/255.
    PoseAt(0.5f, 1);
    EXPECT_NEAR(own->color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(own->color.b, 0.5f, 1e-6f);
    EXPECT_NEAR(own->color.a, (1 + 128 / 255.f) / 2, 1e-6f);
    EXPECT_EQ(resolverCalls, callsAfterLoad) << "asset keys are resolved once, when the clip loads";
}

TEST_F(CurveTest, CurveWithoutTargetWarnsOnceWhileTheOthersPlay) {
    Make(R"({"length": 1, "loop": true, "curves": [
        {"path": "Tail", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"property": "TestRenderer.weight", "keys": [[0, 0], [1, 1]]},
        {"path": "Body", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}
    ]})");
    anim->Play("S");
    // Ten frames of 1/8 s make 1.25 s, which the looping clip wraps to 0.25 s.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 0.25f);
    EXPECT_EQ(WarningsContaining("no child \"Tail\""), 1);
    EXPECT_EQ(WarningsContaining("no TestRenderer on \"Dino\""), 1);
    // Counts the same two warnings again by the clip's name, not two further ones.
    EXPECT_EQ(WarningsContaining("Animations/s"), 2) << "the warnings name the clip";

    DestroyImmediate(body);
    engine.RunFrames(2);  // the bound child is gone: its curve is skipped
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
