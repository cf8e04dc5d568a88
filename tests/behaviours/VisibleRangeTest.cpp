/*
 * Checks the probe that switches a group of scenery on and off with the camera. PlaceGroup builds
 * group and probe, the first steps let the probe wake and move under the shared root, and each
 * camera move then needs one more step to show in the group's active state and the probe's name.
 */
#include <gtest/gtest.h>

#include "BehaviourKit.h"
#include "behaviours/VisibleRange.h"
#include "platform/object/SceneObject.h"

namespace dino::test {
namespace {

class VisibleRangeTest : public BehaviourTest {
  protected:
    // A group of scenery at x with a probe child authored before it wakes (as a scene file does).
    VisibleRange& PlaceGroup(float x, bool target) {
        group = SceneObject::Create("Trees");
        group->transform().setPosition({x, 0, 0});
        // The probe stands one unit beside its group, so a group at 40 has its probe at 41, which
        // the position check relies on.
        SceneObject& probe = PlaceSprite("Probe", {x + 1, 2, 0}, group);
        auto* range = probe.AddComponent<VisibleRange>();
        if (target) range->_Target = group;
        return *range;
    }
    SceneObject* group = nullptr;
};

TEST_F(VisibleRangeTest, GroupOffScreenIsSwitchedOffUntilTheCameraReachesTheProbe) {
    PlaceCamera(0);
    VisibleRange& range = PlaceGroup(40, true);
    game.StepFrames(2);
    SceneObject& probe = range.gameObject();
    EXPECT_FALSE(group->activeSelf());
    ASSERT_TRUE(VisibleRange::VisibleRoot);
    // As a child of the group the probe would be switched off with it and could not notice the
    // camera coming back.
    EXPECT_EQ(probe.parent(), &VisibleRange::VisibleRoot->gameObject());
    EXPECT_EQ(VisibleRange::VisibleRoot->gameObject().name(), "Visible Root");
    EXPECT_EQ(probe.transform().position(), (Vector3{41, 2, 0})) << "moved keeping its world position";
    EXPECT_EQ(probe.name(), "( -  - )   Probe");
    EXPECT_EQ(range.m_StartName, "Probe");

    MoveCamera(40);
    game.StepFrames(1);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(probe.name(), "( 0 0 )   Probe");
    MoveCamera(0);
    game.StepFrames(1);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(probe.name(), "( -  - )   Probe");
}

TEST_F(VisibleRangeTest, WithoutTargetTheProbeControlsNothing) {
    PlaceCamera(0);
    VisibleRange& range = PlaceGroup(40, false);
    game.StepFrames(2);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(range.gameObject().name(), "( -  - )   Probe");
    MoveCamera(40);
    game.StepFrames(1);
    EXPECT_EQ(range.gameObject().name(), "( 0 0 )   Probe");
}

TEST_F(VisibleRangeTest, ProbesShareOneRoot) {
    PlaceCamera(0);
    VisibleRange& a = PlaceGroup(40, true);
    // The next PlaceGroup overwrites `group`, so the first one is kept here.
    SceneObject* firstGroup = group;
    VisibleRange& b = PlaceGroup(-40, true);
    game.StepFrames(2);
    EXPECT_EQ(a.gameObject().parent(), b.gameObject().parent());
    EXPECT_FALSE(firstGroup->activeSelf());
    EXPECT_FALSE(group->activeSelf());
}

}  // namespace
}  // namespace dino::test
