/*
 * Checks that the relay VisibleEvent::Get returns for an object tells its handlers when the camera
 * brings the object into view or leaves it behind, and that quitting silences it.
 */
#include <gtest/gtest.h>

#include "BehaviourKit.h"
#include "behaviours/VisibleEvent.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"

namespace dino::test {
namespace {

class VisibleEventTest : public BehaviourTest {};

// Handlers are added through both references, so all of them being called shows that the two calls
// to Get share one list.
TEST_F(VisibleEventTest, OneRelayPerObjectCallsEveryHandlerOnEachChange) {
    PlaceCamera(0);
    SceneObject& prop = PlaceSprite("Prop", {30, 0, 0});
    VisibleEvent& first = VisibleEvent::Get(prop);
    VisibleEvent& second = VisibleEvent::Get(prop);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(prop.GetComponents<VisibleEvent>().size(), 1u);
    int seenA = 0, seenB = 0, gone = 0;
    first.Event_BecameVisible.Add([&] { ++seenA; });
    second.Event_BecameVisible.Add([&] { ++seenB; });
    second.Event_BecameInvisible.Add([&] { ++gone; });

    game.StepFrames(2);
    EXPECT_EQ(seenA + seenB + gone, 0) << "off screen from the start: nothing changes";
    MoveCamera(30);
    game.StepFrames(2);
    EXPECT_EQ(seenA, 1);
    EXPECT_EQ(seenB, 1);
    MoveCamera(0);
    game.StepFrames(1);
    EXPECT_EQ(gone, 1);
}

TEST_F(VisibleEventTest, QuittingSwitchesTheRelayOffSilently) {
    PlaceCamera(0);
    SceneObject& prop = PlaceSprite("Prop", {0, 0, 0});
    VisibleEvent& relay = VisibleEvent::Get(prop);
    int calls = 0;
    relay.Event_BecameInvisible.Add([&] { ++calls; });
    game.StepFrames(1);
    Device::Quit();
    // The prop was in view at 0, so this move would call the handler if the relay were still on.
    MoveCamera(50);
    game.StepFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(relay.enabled());
    Device::ResetForTests();
}

}  // namespace
}  // namespace dino::test
