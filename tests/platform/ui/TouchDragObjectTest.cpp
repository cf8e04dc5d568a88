#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "platform/ui/UIDragObject.h"

using namespace dino;
using namespace dino::test;

namespace {

// A drag object as a game extends it: records its hooks, optionally keeps the default step and
// optionally leaves the press open on release.
struct RecordingDrag : UIDragObject {
    std::vector<Vector3> steps;
    std::vector<std::string> events;
    bool moveOnStep = true;
    bool keepPressOpen = false;

  protected:
    void OnDragStep(Vector3 d) override {
        steps.push_back(d);
        if (moveOnStep) UIDragObject::OnDragStep(d);
    }
    void OnPressRelease() override {
        events.push_back("release");
        if (!keepPressOpen) UIDragObject::OnPressRelease();
    }
    void OnDragStarted() override { events.push_back("started"); }
    void OnDragEnded() override { events.push_back("ended"); }
};

class TouchDragObjectTest : public TouchTest {
  protected:
    RecordingDrag* Draggable(Vector3 at) {
        prop = Box("Prop", at, {2, 2});
        return prop->AddComponent<RecordingDrag>();
    }
    static Vector2 Px(float unitsX, float unitsY) {
        return {unitsX * kPixelsPerUnit, unitsY * kPixelsPerUnit};
    }

    SceneObject* prop = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(TouchDragObjectTest, StepsAreTheFingersWorldMovesOnTheDragPlane) {
    struct Case {
        const char* what;
        Vector3 dragMovement;
        bool separateTarget;
        bool moveOnStep;
        Vector3 propEnd, targetEnd;
    } cases[] = {
        {"the object follows, its depth kept", {1, 1, 0}, false, true, {1.5f, 1, 2}, {1.5f, 1, 2}},
        {"only along x", {1, 0, 0}, false, true, {1.5f, 0, 2}, {1.5f, 0, 2}},
        {"another target moves", {1, 1, 0}, true, true, {1, 0, 2}, {-2.5f, 4, 0}},
        {"an override that does not move", {1, 1, 0}, false, false, {1, 0, 2}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDrag* drag = Draggable({1, 0, 2});
        drag->dragMovement = c.dragMovement;
        drag->moveOnStep = c.moveOnStep;
        SceneObject* other = SceneObject::Create("Other");
        other->transform().setPosition({-3, 3, 0});
        if (c.separateTarget) drag->target = &other->transform();

        const Vector2 start = Screen({1, 0, 0});
        Down(0, start);
        Move(0, start + Px(0.5f, 0));
        Move(0, start + Px(0.5f, 1));
        Up(0, start + Px(0.5f, 1));

        ASSERT_EQ(drag->steps.size(), 2u);
        ExpectNear(drag->steps[0], Vector3::Scale({0.5f, 0, 0}, c.dragMovement));
        ExpectNear(drag->steps[1], Vector3::Scale({0, 1, 0}, c.dragMovement));
        EXPECT_EQ(drag->events, (std::vector<std::string>{"started", "ended", "release"}));
        EXPECT_FALSE(drag->isPressed());
        ExpectNear(prop->transform().position(), c.propEnd);
        ExpectNear(drag->dragTarget().position(), c.targetEnd);
        DestroyImmediate(prop);
        DestroyImmediate(other);
    }
}

// A camera that follows the dragged object moves between drag events; a step is still only what the
// finger moved, seen through the camera as it is at that event (else the object runs away sideways).
TEST_F(TouchDragObjectTest, ACameraMovingBetweenEventsDoesNotAddToTheSteps) {
    RecordingDrag* drag = Draggable({1, 0, 2});
    const Vector2 start = Screen({1, 0, 0});
    Transform& cam = camera->gameObject().transform();
    Down(0, start);
    Vector2 finger = start;
    for (int i = 0; i < 4; ++i) {
        finger += Px(0.25f, 0);
        Move(0, finger);
        // Follow: the camera centres on the object after each event.
        const Vector3 at = prop->transform().position();
        cam.setPosition({at.x, at.y, cam.position().z});
    }
    Up(0, finger);

    // The first move may still be under the drag threshold; it then comes with the next step.
    ASSERT_GE(drag->steps.size(), 3u);
    for (const Vector3& step : drag->steps) EXPECT_LE(step.x, 0.5f + 1e-3f);
    ExpectNear(prop->transform().position(), {2, 0, 2});
}

TEST_F(TouchDragObjectTest, ASecondFingerIsIgnoredAndAnOpenPressGoesToTheNextFinger) {
    RecordingDrag* drag = Draggable({0, 0, 0});
    drag->keepPressOpen = true;
    const Vector2 c = Screen({0, 0, 0});
    Down(0, c);
    Down(1, c + Vector2{10, 0});
    Move(1, c + Px(0.5f, 0));  // the second finger drags nothing
    Up(1, c + Px(0.5f, 0));
    EXPECT_TRUE(drag->steps.empty());
    EXPECT_TRUE(drag->events.empty());

    Up(0, c);
    EXPECT_EQ(drag->events, std::vector<std::string>{"release"});
    EXPECT_TRUE(drag->isPressed());  // the override kept it open

    // A new finger lands elsewhere on the object: it takes the press over from where it landed.
    drag->keepPressOpen = false;
    const Vector2 again = c + Px(0.5f, 0.5f);
    Down(0, again);
    Move(0, again + Px(0, -0.5f));
    Up(0, again + Px(0, -0.5f));
    ASSERT_EQ(drag->steps.size(), 1u);
    ExpectNear(drag->steps[0], {0, -0.5f, 0});
    EXPECT_EQ(drag->events, (std::vector<std::string>{"release", "started", "ended", "release"}));
    EXPECT_FALSE(drag->isPressed());
}

TEST_F(TouchDragObjectTest, MomentumCarriesTheTargetOnAndDiesAway) {
    // Steady fling to the right, 0.5 units a frame (25 units per second), released mid-stride.
    const float dt = 0.02f, speed = 0.5f / dt;
    auto fling = [&](float amount, bool restrict) {
        RecordingDrag* drag = Draggable({0, 0, 0});
        drag->momentumAmount = amount;
        drag->restrictWithinPanel = restrict;
        drag->panelRect = {-10, -10, 17.5f, 20};  // x up to 7.5
        Vector2 at = Screen({0, 0, 0});
        Down(0, at);
        for (int i = 0; i < 12; ++i) Move(0, at += Px(0.5f, 0));
        const size_t dragSteps = drag->steps.size() + 1;  // the lift's move is the last drag step
        Up(0, at += Px(0.5f, 0));                         // its frame already coasts once
        float released = 0;
        for (size_t i = 0; i < dragSteps; ++i) released += drag->steps[i].x;
        engine.RunSeconds(3);
        const float coasted = prop->transform().position().x - released;
        // The coasting steps shrink and stop.
        for (size_t i = dragSteps + 1; i < drag->steps.size(); ++i)
            EXPECT_LT(drag->steps[i].x, drag->steps[i - 1].x);
        EXPECT_EQ(drag->momentum(), Vector3{});
        DestroyImmediate(prop);
        return std::pair{released, coasted};
    };
    EXPECT_NEAR(fling(0, false).second, 0, 1e-6f);
    // Each frame keeps exp(-damping * dt) of the speed: the whole coast is a geometric series.
    const float full = speed * dt / (1 - std::exp(-9 * dt));
    EXPECT_NEAR(fling(1, false).second, full, 0.02f * full);
    EXPECT_NEAR(fling(0.5f, false).second, full / 2, 0.02f * full);
    // Restricted, the coast ends at the rectangle's edge.
    auto [released, coasted] = fling(1, true);
    EXPECT_NEAR(released, 6.5f, 1e-4f);
    EXPECT_NEAR(released + coasted, 7.5f, 1e-4f);
}
