// The kit's load objects: the hand-over of a template that arrives late, and the steps every load
// object goes through.
#include <gtest/gtest.h>

#include <vector>

#include "harness/HeadlessGame.h"
#include "interactions/pattern/LoadAnimation.h"
#include "interactions/pattern/LoadHandOff.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

class KitLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [ { "name": "Parent", "position": [4, 1] } ] })"));
        game.StepFrames(1);
    }
    SceneObject* MakeLoad() {
        SceneObject* go = SceneObject::Create("late_load");
        go->transform().SetParent(&game.Find("Parent").transform(), false);
        return go;
    }
    HeadlessGame game;
};

// The interaction gave up (or went away) before a bundle's template came: it is destroyed at once.
TEST_F(KitLoad, ATemplateArrivingAfterTheWaitWasAbandonedIsDestroyed) {
    LoadHandOff handOff;
    handOff.Abandon();
    Ref<SceneObject> late = MakeLoad();
    handOff.Arrive(late.get());
    EXPECT_TRUE(handOff.arrived());
    EXPECT_FALSE(handOff.Take());
    game.StepFrames(1);
    EXPECT_FALSE(late) << "destroyed at the end of the frame";
}

// Arrived but never taken (the waiting sequence ended first): abandoning it destroys it too.
TEST_F(KitLoad, AnArrivedButUntakenObjectGoesWithTheWait) {
    LoadHandOff handOff;
    Ref<SceneObject> load = MakeLoad();
    handOff.Arrive(load.get());
    handOff.Abandon();
    game.StepFrames(1);
    EXPECT_FALSE(load);
}

// Once taken it is the interaction's: abandoning the wait afterwards leaves it alone.
TEST_F(KitLoad, ATakenObjectStays) {
    LoadHandOff handOff;
    Ref<SceneObject> load = MakeLoad();
    handOff.Arrive(load.get());
    EXPECT_EQ(handOff.Take().get(), load.get());
    handOff.Abandon();
    game.StepFrames(2);
    EXPECT_TRUE(load);
}

// StartLoad puts the object at its parent's origin, mirrors it if asked and plays the state;
// SetFigureOrder moves every sprite of a figure with its first one.
TEST_F(KitLoad, StartLoadAndFigureOrder) {
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [
      { "name": "Parent", "position": [4, 1], "children": [
        { "name": "Load", "position": [1, 1],
          "components": [ { "type": "Animator", "runtimeAnimatorController": "Animations/Player/Player" } ],
          "children": [ { "template": "Prefabs/Kit/dino_figure", "name": "Dino" } ] } ] } ] })"));
    game.StepFrames(1);
    SceneObject& load = game.Find("Parent/Load");
    Animator* animator = StartLoad(load, "Drag", 0.5f, {-1, 1, 1});
    ASSERT_EQ(animator, load.GetComponent<Animator>());
    EXPECT_EQ(animator->currentStateName(), "Drag");
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    EXPECT_FLOAT_EQ(load.transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(load.transform().localScale().x, -1);

    std::vector<SpriteRenderer*> sprites;
    load.GetComponentsInChildren<SpriteRenderer>(sprites, true);
    ASSERT_GT(sprites.size(), 2u);
    std::vector<int> before;
    for (auto* s : sprites) before.push_back(s->sortingOrder);
    SetFigureOrder(load, 20);
    EXPECT_EQ(sprites.front()->sortingOrder, 20);
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_EQ(sprites[i]->sortingOrder - 20, before[i] - before.front())
            << "kept its place in the figure";
}

}  // namespace
}  // namespace dino::test
