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
    ASSERT_TRUE(CallMethod(*layer, "TrampolineBefore"));
    EXPECT_EQ(sprite->sortingOrder, 50);
    ASSERT_TRUE(CallMethod(*layer, "TrampolineAfter"));
    EXPECT_EQ(sprite->sortingOrder, -15);
}

TEST_F(ChangeSpriterLayerTest, AMissingFigureIsReportedByObject) {
    auto* layer = SceneObject::Create("trampoline_load")->AddComponent<ChangeSpriterLayer>();
    layer->TrampolineBefore();
    EXPECT_EQ(log.Count(LogLevel::Warning, "trampoline_load"), 1);
}

}  // namespace
}  // namespace dino::test
