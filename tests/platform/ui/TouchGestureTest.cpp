/*
 * Tests the recognizer that reports fingers landing and lifting, as opposed to events on objects.
 * The fixture hooks its two events and writes each report as text into the log shared with the
 * base class. The tests follow the finger numbers and the count through overlapping touches and
 * pauses, then check which recognizer is the current instance and that a report can ask the touch
 * camera about its own finger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "platform/ui/GestureRecognizer.h"

using namespace dino;
using namespace dino::test;

namespace {

class TouchGestureTest : public TouchTest {
  protected:
    // The base class is built first, so the engine that holds the new object and the log that the
    // handlers write to already exist.
    TouchGestureTest() {
        gestures = SceneObject::Create("Gestures")->AddComponent<GestureRecognizer>();
        gestures->onFingerDown.Add([this](int f, Vector2 p) { Report("down", f, p); });
        gestures->onFingerUp.Add([this](int f, Vector2 p) { Report("up", f, p); });
    }
    // Writes for example "down0@10,20": event, finger number, then the position cut to whole
    // pixels.
    void Report(const char* what, int finger, Vector2 p) {
        log.push_back(std::string(what) + std::to_string(finger) + "@" + std::to_string(int(p.x)) + "," +
                      std::to_string(int(p.y)));
    }

    GestureRecognizer* gestures = nullptr;
};

}  // namespace

// The steps build on each other and cannot be reordered: each starts with the fingers the previous
// one left down. Input ids 7, 8 and 9 are reported as 0, 1 and 2, and a finger keeps its number
// while held, so 8 is still 1 after 7 has lifted.
TEST_F(TouchGestureTest, ReportsEveryFingerAndCountsThem) {
    struct Step {
        // A plain function pointer: the lambdas capture nothing and get the input module passed in
        // instead.
        void (*act)(InputModule&);
        const char* reports;
        int count;
    } steps[] = {
        {[](InputModule& in) {
             in.InjectTouchDown(7, {10, 20});
         },
         "down0@10,20", 1},
        {[](InputModule& in) {
             // Two inputs in one frame. Only the landing is reported; a move alone produces no
             // report.
             in.InjectTouchDown(8, {30, 40});
             in.InjectTouchMove(7, {15, 20});
         },
         "down1@30,40", 2},
        {[](InputModule& in) {
             in.InjectTouchDown(9, {50, 60});
         },
         "down2@50,60", 3},
        {[](InputModule& in) {
             // Lifts away from the last known position (15,20), which shows that the report
             // carries the point of the lift itself.
             in.InjectTouchUp(7, {16, 21});
         },
         "up0@16,21", 2},
        {[](InputModule& in) {
             in.InjectTouchUp(8, {30, 40});
             in.InjectTouchUp(9, {52, 60});
         },
         "up1@30,40 up2@52,60", 0},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act(*input);
        engine.RunFrames(1);
        EXPECT_EQ(Log(), s.reports);
        EXPECT_EQ(gestures->fingerCount(), s.count) << s.reports;
    }
}

TEST_F(TouchGestureTest, ADisabledRecognizerReportsNothingAndCountsNothingNew) {
    Down(0, {10, 10});
    gestures->setEnabled(false);
    Down(1, {20, 20});  // landed while disabled: never counted, never reported
    EXPECT_EQ(gestures->fingerCount(), 1);
    gestures->setEnabled(true);
    Up(1, {20, 20});
    Up(0, {11, 10});  // counted before the pause: its lift is reported
    // Input finger 1 is reported as number 0 here, because no counted finger was down and the
    // lowest number was free again.
    Down(1, {30, 30});
    gestures->setEnabled(false);
    Up(1, {30, 30});  // lifted while disabled: leaves the count without a report
    EXPECT_EQ(Log(), "down0@10,10 up0@11,10 down0@30,30");
    EXPECT_EQ(gestures->fingerCount(), 0);
}

TEST_F(TouchGestureTest, TheNewestAwakeRecognizerIsTheInstance) {
    EXPECT_EQ(GestureRecognizer::instance(), gestures);
    SceneObject* second = SceneObject::Create("Second");
    auto* newer = second->AddComponent<GestureRecognizer>();
    EXPECT_EQ(GestureRecognizer::instance(), newer);
    newer->setEnabled(false);
    EXPECT_EQ(GestureRecognizer::instance(), newer);  // disabled still exists: it can be enabled again
    // The older recognizer becomes the instance again, so destroying the newest one falls back
    // instead of leaving none.
    DestroyImmediate(second);
    EXPECT_EQ(GestureRecognizer::instance(), gestures);
    DestroyImmediate(&gestures->gameObject());
    EXPECT_EQ(GestureRecognizer::instance(), nullptr);
}

// Both fingers land in the same frame, one on the prop and one on empty ground. If the whole frame
// were dispatched before the first report, both reports would see the result of the last finger;
// each must see its own.
TEST_F(TouchGestureTest, AReportSeesTheObjectUnderItsOwnFinger) {
    Box("Prop", {-3, 0, 0});
    std::vector<std::string> seen;
    gestures->onFingerDown.Add([&](int finger, Vector2) {
        UICamera::ProcessPendingInput();
        SceneObject* o = UICamera::hoveredObject();
        seen.push_back(std::to_string(finger) + ":" + (o ? o->name() : "nothing"));
    });
    input->InjectTouchDown(0, Screen({-3, 0, 0}));
    input->InjectTouchDown(1, Screen({3, 0, 0}));
    engine.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:Prop", "1:nothing"}));
}
