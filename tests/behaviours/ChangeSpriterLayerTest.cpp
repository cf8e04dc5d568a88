/*
 * Checks a script that moves a figure in front of or behind the scenery by changing sorting
 * orders. Each test puts the script on an object of its own, points it at a figure, or at none,
 * and calls its two methods, then compares the orders of the figure's renderers or the log.
 */
#include <gtest/gtest.h>

#include "BehaviourKit.h"
#include "behaviours/ChangeSpriterLayer.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

class ChangeSpriterLayerTest : public BehaviourTest {};

TEST_F(ChangeSpriterLayerTest, EventsPutTheFigureInFrontAndBehind) {
    SceneObject& figure = PlaceSprite("PlayerFigure", {});
    auto* layer = SceneObject::Create("trampoline_load")->AddComponent<ChangeSpriterLayer>();
    layer->_Player = &figure;
    auto* sprite = figure.GetComponent<SpriteRenderer>();
    // Called by name through the registry; the assert catches a name that does not resolve, which
    // would otherwise look like a wrong order below.
    ASSERT_TRUE(CallMethod(*layer, "TrampolineBefore"));
    EXPECT_EQ(sprite->sortingOrder, 50);
    ASSERT_TRUE(CallMethod(*layer, "TrampolineAfter"));
    EXPECT_EQ(sprite->sortingOrder, -15);
}

// The double is a body with its head, legs and tail as children, each sorted around the body: the
// whole figure moves together and keeps its layering, whichever way it goes.
TEST_F(ChangeSpriterLayerTest, EveryPartOfTheFigureMovesWithTheBody) {
    SceneObject& figure = PlaceSprite("Dino", {});
    SceneObject& head = PlaceSprite("Head", {0.4f, 0.16f, 0}, &figure);
    SceneObject& leg = PlaceSprite("Leg", {-0.25f, -0.2f, 0}, &head);  // deeper down too
    auto* body = figure.GetComponent<SpriteRenderer>();
    body->sortingOrder = 200;
    head.GetComponent<SpriteRenderer>()->sortingOrder = 201;
    leg.GetComponent<SpriteRenderer>()->sortingOrder = 198;
    auto* layer = SceneObject::Create("trampoline_load")->AddComponent<ChangeSpriterLayer>();
    layer->_Player = &figure;
    struct Step {
        const char* method;
        int body;
    };
    // The steps build on each other. The first shifts the body from 200 to -15, so the head goes
    // from 201 to -14 and the leg from 198 to -17. The second adds 65 to each, giving 50, 51 and
    // 48.
    for (const Step& step : {Step{"TrampolineAfter", -15}, Step{"TrampolineBefore", 50}}) {
        SCOPED_TRACE(step.method);
        ASSERT_TRUE(CallMethod(*layer, step.method));
        EXPECT_EQ(body->sortingOrder, step.body);
        EXPECT_EQ(head.GetComponent<SpriteRenderer>()->sortingOrder, step.body + 1);
        EXPECT_EQ(leg.GetComponent<SpriteRenderer>()->sortingOrder, step.body - 2);
    }
}

TEST_F(ChangeSpriterLayerTest, AMissingFigureIsReportedByObject) {
    auto* layer = SceneObject::Create("trampoline_load")->AddComponent<ChangeSpriterLayer>();
    // The figure is left unset, so the call has to come back without touching one and name its own
    // object in the log.
    layer->TrampolineBefore();
    EXPECT_EQ(log.Count(LogLevel::Warning, "trampoline_load"), 1);
}

}  // namespace
}  // namespace dino::test
