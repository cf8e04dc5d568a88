/*
 * Drives InputModule with injected touches, mouse, keys, resize and quit, then reads the outcome
 * through the static Input facade as game code would. Injected events take effect only when the
 * engine runs a frame, so the tests inject first, call RunFrames and then look. State carries over
 * between the frames of one test, which makes the order of the table rows part of each test. The
 * last test reads the facade with an engine that has no InputModule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"

using namespace dino;

namespace {

// Device keeps static state that outlives a test, so it is reset on both sides. The constructor's
// body runs after the engine and the module are built, and the destructor's body runs before they
// are destroyed.
class InputTest : public ::testing::Test {
  protected:
    InputTest() { Device::ResetForTests(); }
    ~InputTest() override { Device::ResetForTests(); }

    // The phases of this frame's touches, as "id:phase" in order.
    static std::string Phases() {
        // Indexed by the numeric value of the phase, so the names must stay in the order of
        // TouchPhase's values.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" +
                   names[static_cast<int>(t.phase)];
        }
        return out;
    }

    // Must be declared before input, whose initialiser calls into it; members are built in
    // declaration order.
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    InputModule& input = engine.AddModule(std::make_unique<InputModule>());
};

}  // namespace

TEST_F(InputTest, FingersGetIdsPhasesAndCounts) {
    // Fingers 7, 3 and 9 get the lowest free ids 0, 1 and 2. Once 7 has ended, id 0 is free and
    // finger 5 takes it, yet it is listed last because the order is that of arrival. The down
    // count leaves out ended touches: in the fourth row three touches are reported but only two
    // fingers are down.
    struct Step {
        void (*inject)(InputModule&);
        const char* phases;
        int down;
    } steps[] = {
        {[](InputModule& in) {
             in.InjectTouchDown(7, {10, 10});
         },
         "0:Began", 1},
        {[](InputModule& in) {
             in.InjectTouchDown(3, {20, 20});
         },
         "0:Stationary 1:Began", 2},
        {[](InputModule& in) {
             in.InjectTouchMove(7, {15, 10});
             in.InjectTouchDown(9, {30, 30});
         },
         "0:Moved 1:Stationary 2:Began", 3},
        {[](InputModule& in) {
             in.InjectTouchUp(7, {15, 12});
         },
         "0:Ended 1:Stationary 2:Stationary", 2},
        {[](InputModule& in) {
             in.InjectTouchDown(5, {40, 40});
         },
         "1:Stationary 2:Stationary 0:Began", 3},
        {[](InputModule& in) {
             in.InjectTouchUp(3, {20, 20});
             in.InjectTouchUp(9, {30, 30});
             in.InjectTouchUp(5, {40, 40});
         },
         "1:Ended 2:Ended 0:Ended", 0},
        {[](InputModule&) {}, "", 0},
    };
    for (const Step& s : steps) {
        s.inject(input);
        engine.RunFrames(1);
        EXPECT_EQ(Phases(), s.phases);
        EXPECT_EQ(input.fingersDown(), s.down) << s.phases;
    }
}

TEST_F(InputTest, MovesReportPositionAndDelta) {
    input.InjectTouchDown(0, {100, 200});
    engine.RunFrames(1);
    input.InjectTouchMove(0, {110, 200});
    input.InjectTouchMove(0, {130, 190});
    engine.RunFrames(1);
    Touch t = Input::GetTouch(0);
    // The delta is taken from the previous frame's position, not from the last move: 130 - 100 =
    // 30 and 190 - 200 = -10.
    EXPECT_EQ(t.position, (Vector2{130, 190}));
    EXPECT_EQ(t.deltaPosition, (Vector2{30, -10})) << "both moves of the frame";
    input.InjectTouchMove(0, {130, 190});  // no change: stays still
    engine.RunFrames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, (Vector2{}));
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    input.InjectTouchDown(1, {5, 5});
    input.InjectTouchUp(1, {6, 5});
    input.InjectTouchDown(1, {50, 50});  // a second tap of the same finger, all in one frame
    input.InjectTouchUp(1, {50, 50});
    // A touch shows one phase a frame, so a down and up injected together are spread over two
    // frames. The second tap begins while the first is still ending and id 0 is taken, so it gets
    // id 1. The empty last entry proves that nothing stays queued.
    const char* expected[] = {"0:Began", "0:Ended 1:Began", "1:Ended", ""};
    for (const char* phases : expected) {
        engine.RunFrames(1);
        EXPECT_EQ(Phases(), phases);
    }
}

TEST_F(InputTest, LeftMouseButtonIsTouchZero) {
    input.InjectMouseMove({300, 400});
    engine.RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 400, 0}));
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";

    input.InjectMouseDown(1, {300, 400});  // the right button: no touch
    input.InjectMouseDown(0, {300, 400});
    engine.RunFrames(1);
    EXPECT_EQ(Phases(), "0:Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    input.InjectMouseMove({320, 410});
    input.InjectMouseUp(1, {320, 410});
    engine.RunFrames(1);
    // Releasing the right button must not end the touch, which belongs to the left button alone.
    EXPECT_EQ(Phases(), "0:Moved");
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "only in the frame it went down";
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{320, 410}));
    input.InjectMouseUp(0, {320, 410});
    engine.RunFrames(1);
    EXPECT_EQ(Phases(), "0:Ended");
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, BackKeyHeldAndPressedOnce) {
    // A row's flags are independent: with a down and an up in one frame the key is not held at the
    // end, yet both pressed and released are true. Rows build on each other, so the repeated down
    // counts as a repeat only because the first row left the key held.
    struct Step {
        int downs, ups;  // injected before the frame: downs first
        bool held, pressed, released;
    } steps[] = {
        {1, 0, true, true, false},   {0, 0, true, false, false},
        {1, 0, true, false, false},  // a second down while held (a stray repeat) is no new press
        {0, 1, false, false, true},  {1, 1, false, true, true},  // pressed and let go within one frame
        {0, 0, false, false, false},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.downs; ++i) input.InjectKeyDown(Key::Back);
        for (int i = 0; i < s.ups; ++i) input.InjectKeyUp(Key::Back);
        engine.RunFrames(1);
        EXPECT_EQ(Input::GetKey(Key::Back), s.held);
        EXPECT_EQ(Input::GetKeyDown(Key::Back), s.pressed);
        EXPECT_EQ(Input::GetKeyUp(Key::Back), s.released);
    }
}

TEST_F(InputTest, WorldPointsGoThroughTheCamera) {
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({10, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    ASSERT_TRUE(input.InjectTouchDownAt(0, {10, 2.5f, 0}));
    engine.RunFrames(1);
    // The point shares the camera's x of 10, so it lands on the vertical centre line of the view;
    // only y shows the 2.5 units of offset.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 540}));
    // The camera stands at z -10 and the touched point at z 0, so a depth of 10 leads back to the
    // same plane.
    const Vector3 back =
        cam->ScreenToWorldPoint({Input::GetTouch(0).position.x, Input::GetTouch(0).position.y, 10});
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 2.5f, 1e-4);

    // With its object inactive the camera no longer counts as the main one, so the world point
    // cannot be converted and the call reports failure.
    camObj->SetActive(false);
    EXPECT_FALSE(input.InjectTouchMoveAt(0, {0, 0, 0})) << "no main camera";
}

TEST_F(InputTest, ResizeSetsTheScreenAndQuitStopsTheEngine) {
    input.InjectResize(1024, 768);
    engine.RunFrames(1);
    EXPECT_EQ(Device::screenSize(), (ScreenSize{1024, 768}));
    input.InjectQuit();
    // Five frames are asked for but only one runs: frame 1 handled the resize, frame 2 sees the
    // quit, and the count stays at 2.
    engine.RunFrames(5);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(Time::frameCount(), 2) << "the frame that saw the quit was the last";
}

// Plain TEST without the fixture, because the fixture would add the module. The facade must answer
// with neutral values here: no touches, no key, a zero position.
TEST(InputFacade, ReadsNothingWithoutAnInputModule) {
    Engine engine;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::Back));
    EXPECT_EQ(Input::mousePosition(), (Vector3{}));
}
