/*
 * Checks a script that lets a finger drag its object. The first drag event of a press fixes an
 * anchor and moves nothing; later ones move the object by the finger's distance from there, scaled
 * along the object's own axes. The tests use the shared finger helper and compare positions after
 * each stage.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "behaviours/DragObject.h"
#include "platform/math/Quaternion.h"
#include "platform/object/World.h"

namespace dino::test {
namespace {

class DragObjectTest : public DragTest {};

TEST_F(DragObjectTest, TheFirstEventAnchorsThenTheObjectFollowsAlongItsOwnScaledAxes) {
    struct Case {
        const char* what;
        Vector2 scale;
        float turnDegrees;  // about z
        Vector3 end;        // from (2, 1, 3) after the finger went +1 x and +0.5 y past its anchor
    } cases[] = {
        {"one to one, depth kept", {1, 1}, 0, {3, 1.5f, 3}},
        {"only along its x", {1, 0}, 0, {3, 1, 3}},
        {"half speed up", {1, 0.5f}, 0, {3, 1.25f, 3}},
        {"its x is the world's y when turned a quarter", {1, 0}, 90, {2, 1.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& prop = Prop("Pebble", {2, 1, 3});
        prop.transform().setRotation(Quaternion::Euler({0, 0, c.turnDegrees}));
        auto* drag = prop.AddComponent<DragObject>();
        drag->_DragScale = c.scale;

        // This step is about 0.72 long, past the drag threshold, and leaves the finger down with
        // its anchor at (2.6, 1.4).
        Drag(0, {2, 1, 0}, {{0.6f, 0.4f, 0}}, false);
        ExpectNear(prop.transform().position(), {2, 1, 3}, "the anchoring event moves nothing");
        EXPECT_TRUE(drag->m_Started);
        // The finger is still down, so this carries on the same drag. With a scale of 0.5 on y,
        // the 0.5 upward becomes 0.25 and the object ends at 1.25.
        Drag(0, {2.6f, 1.4f, 0}, {{1, 0, 0}, {0, 0.5f, 0}});
        ExpectNear(prop.transform().position(), c.end);
        // The drag plane goes through the point touched, at the collider's depth.
        ExpectNear(drag->_CurrentPos, {3.6f, 1.9f, 3}, "the finger's last point");
        // Removes the object so that the next case's finger cannot land on it.
        DestroyImmediate(&prop);
    }
}

TEST_F(DragObjectTest, EachPressAndEachEnablingAnchorsAgain) {
    SceneObject& prop = Prop("Pebble", {0, 0, 0});
    auto* drag = prop.AddComponent<DragObject>();
    Drag(0, {0, 0, 0}, {{0.5f, 0, 0}, {1, 0, 0}});
    ExpectNear(prop.transform().position(), {1, 0, 0}, "first press");
    Drag(0, {1, 0, 0}, {{0.5f, 0, 0}, {1, 0, 0}});
    ExpectNear(prop.transform().position(), {2, 0, 0}, "second press: its first event only anchors");

    Drag(0, {2, 0, 0}, {{0.5f, 0, 0}}, false);
    // Disabling in the middle of a drag drops the anchor. The finger then goes from 2.5 to 3.5
    // without effect, and just the step to 4.5 counts, taking the object from 2 to 3.
    drag->setEnabled(false);
    EXPECT_FALSE(drag->m_Started);
    drag->setEnabled(true);
    input->InjectTouchMoveAt(0, {3.5f, 0, 0});
    game.StepFrames(1);
    ExpectNear(prop.transform().position(), {2, 0, 0}, "after enabling, the next event anchors");
    input->InjectTouchMoveAt(0, {4.5f, 0, 0});
    game.StepFrames(1);
    ExpectNear(prop.transform().position(), {3, 0, 0});
}

TEST_F(DragObjectTest, ASecondFingerChangesNothingWhileTheFirstHolds) {
    // A 3 x 3 collider leaves room for both fingers to land on the same object.
    SceneObject& prop = Prop("Pebble", {0, 0, 0}, {3, 3});
    prop.AddComponent<DragObject>();
    Drag(0, {0, 0, 0}, {{0.5f, 0, 0}}, false);
    Drag(1, {-0.5f, 0, 0}, {{0, 0.5f, 0}, {0, 1, 0}});
    ExpectNear(prop.transform().position(), {0, 0, 0});
    // Measured from the first finger's anchor at 0.5, this is a move of 1; the second finger's
    // path has not disturbed it.
    input->InjectTouchMoveAt(0, {1.5f, 0, 0});
    game.StepFrames(1);
    ExpectNear(prop.transform().position(), {1, 0, 0}, "the first finger still moves it");
}

}  // namespace
}  // namespace dino::test
