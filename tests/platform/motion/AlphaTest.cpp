/*
 * Checks TweenAlpha, which fades the alpha of colours on an object and below it, or of a Panel on
 * that object instead. The tests build a small hierarchy, call Begin with a duration and a target
 * alpha, run frames and read the components back. Begin also settles which components are faded,
 * and that choice holds until the next Begin.
 */
#include "MotionFixture.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/World.h"

using namespace dino;

namespace {
using AlphaTests = MotionTest;
}  // namespace

TEST_F(AlphaTests, FadesEveryColourDownTheHierarchyThroughTheReflectedField) {
    SceneObject* root = Obj("root");
    SceneObject* child = Obj("child", root);
    // Deactivated below, yet its colour must fade with the rest.
    SceneObject* hidden = Obj("hidden", child);
    auto* a = root->AddComponent<Tinted>();
    auto* b = child->AddComponent<Tinted>();
    // Its field is also called `color` but holds a plain number, so a lookup by name alone would
    // pick it up wrongly.
    auto* odd = child->AddComponent<OddColor>();
    auto* c = hidden->AddComponent<Tinted>();
    hidden->SetActive(false);

    TweenAlpha* t = TweenAlpha::Begin(*root, 0.5f, 0);
    // Two frames are half of the 0.5 second run, so alpha has gone from 1 to 0.5.
    engine.RunFrames(2);
    for (Tinted* x : {a, b, c}) {
        EXPECT_FLOAT_EQ(x->color.a, 0.5f) << x->gameObject().name();
        EXPECT_EQ(x->color.r, 0.2f) << "only the alpha changes";
    }
    EXPECT_EQ(odd->color, 0.5f) << "a `color` that is not a Color is no target";
    engine.RunFrames(2);
    EXPECT_EQ(a->color.a, 0);
    EXPECT_EQ(c->color.a, 0);
    EXPECT_FALSE(t->enabled());
}

TEST_F(AlphaTests, StartsFromTheCurrentAlphaOfTheObject) {
    SceneObject* root = Obj();
    auto* a = root->AddComponent<Tinted>();
    a->color.a = 0.25f;
    TweenAlpha* t = TweenAlpha::Begin(*root, 1, 1);
    EXPECT_EQ(t->from, 0.25f);
    engine.RunFrames(4);
    // Halfway through the run: 0.25 + (1 - 0.25) * 0.5 = 0.625.
    EXPECT_FLOAT_EQ(a->color.a, 0.625f);
}

TEST_F(AlphaTests, APanelOnTheObjectTakesTheAlphaAlone) {
    SceneObject* root = Obj("root");
    SceneObject* child = Obj("child", root);
    auto* panel = root->AddComponent<Panel>();
    auto* own = root->AddComponent<Tinted>();
    auto* below = child->AddComponent<Tinted>();
    TweenAlpha::Begin(*root, 0.5f, 0);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
    // Fading the colours as well would apply the fade twice.
    EXPECT_EQ(own->color.a, 1) << "the panel passes its alpha down itself";
    EXPECT_EQ(below->color.a, 1);
}

TEST_F(AlphaTests, ATargetDestroyedDuringTheFadeIsSkipped) {
    SceneObject* root = Obj("root");
    SceneObject* child = Obj("child", root);
    auto* a = root->AddComponent<Tinted>();
    child->AddComponent<Tinted>();
    TweenAlpha::Begin(*root, 1, 0);
    engine.RunFrames(2);
    // Destroyed between frames, while the tween is still running with it as a target; the
    // remaining frames must pass over it and keep fading the root.
    World::current->DestroyImmediate(child);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(a->color.a, 0.5f);
}

TEST_F(AlphaTests, ChildrenAddedLaterJoinAtTheNextBegin) {
    SceneObject* root = Obj("root");
    auto* a = root->AddComponent<Tinted>();
    TweenAlpha::Begin(*root, 0.25f, 0.5f);
    engine.RunFrames(2);
    auto* late = Obj("late", root)->AddComponent<Tinted>();
    engine.RunFrames(1);
    EXPECT_EQ(late->color.a, 1) << "bound when the run started";
    // Beginning again gathers the targets afresh, so the late child is now included.
    TweenAlpha::Begin(*root, 0.25f, 0);
    engine.RunFrames(2);
    EXPECT_EQ(a->color.a, 0);
    EXPECT_EQ(late->color.a, 0);
}

TEST_F(AlphaTests, AlphaStaysBetweenZeroAndOne) {
    SceneObject* root = Obj();
    auto* a = root->AddComponent<Tinted>();
    TweenAlpha* t = TweenAlpha::Begin(*root, 1, 0.5f);
    // Sample is called by hand below, so the tween is kept from advancing by itself.
    t->setEnabled(false);
    t->from = 0;
    t->to = 1;
    // The curve overshoots at both ends. With from 0 and to 1 its value is the alpha itself, so
    // clamping alone gives exactly 1 near the end and 0 near the start.
    t->curve = {{0, -1}, {1, 2}};
    t->Sample(0.9f);
    EXPECT_EQ(a->color.a, 1);
    t->Sample(0.1f);
    EXPECT_EQ(a->color.a, 0);
}
