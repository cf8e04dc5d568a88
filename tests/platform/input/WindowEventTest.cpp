// The window's focus, visibility and full-screen key, from SDL's own events (no display needed: only
// SDL's event queue runs) and from injected ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/input/SdlEventSource.h"

using namespace dino;

namespace {

using Kind = InputEvent::Kind;

// Each test starts and stops SDL's event subsystem for itself. The flush drops whatever is already
// queued, since the tests expect exact numbers of events from Poll. Device is static and is reset
// on both sides.
class WindowEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::ResetForTests();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        Device::ResetForTests();
    }
    // SDL copies the event into its queue, so a local is enough. SDL_PushEvent returns 1 on
    // success and 0 when a filter drops the event. A failed ASSERT in this helper leaves only the
    // helper; the calling test goes on.
    static void PushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Starts from an empty vector each time, so a case sees only the events it pushed itself.
    static std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        SdlEventSource::Poll(out);
        return out;
    }
};

}  // namespace

TEST_F(WindowEventTest, WindowStatesBecomeFocusAndShownEvents) {
    // Focus and visibility stay separate kinds because the pause logic needs both states.
    // Minimised and hidden both mean not shown; restored, shown and maximised all mean shown.
    struct Case {
        Uint8 sdl;
        Kind kind;
        bool on;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, Kind::Focus, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::Focus, true},
        {SDL_WINDOWEVENT_MINIMIZED, Kind::Shown, false},  {SDL_WINDOWEVENT_HIDDEN, Kind::Shown, false},
        {SDL_WINDOWEVENT_RESTORED, Kind::Shown, true},    {SDL_WINDOWEVENT_SHOWN, Kind::Shown, true},
        {SDL_WINDOWEVENT_MAXIMIZED, Kind::Shown, true},
    };
    for (const Case& c : cases) {
        PushWindow(c.sdl);
        const std::vector<InputEvent> got = Poll();
        ASSERT_EQ(got.size(), 1u) << "window event " << int(c.sdl);
        EXPECT_EQ(got[0].kind, c.kind) << "window event " << int(c.sdl);
        EXPECT_EQ(got[0].on, c.on) << "window event " << int(c.sdl);
    }
    PushWindow(SDL_WINDOWEVENT_MOVED);
    EXPECT_TRUE(Poll().empty()) << "a moved window changes nothing";
}

TEST_F(WindowEventTest, F11AndAltEnterToggleFullScreenOnceAPress) {
    struct Case {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
        const char* what;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true, "F11"},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true, "Alt+Enter"},
        {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true, "AltGr+keypad Enter"},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false, "Enter alone"},
        {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false, "F11 released"},
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false, "F11 held (a repeat)"},
    };
    for (const Case& c : cases) {
        PushKey(c.type, c.key, c.mod, c.repeat);
        const std::vector<InputEvent> got = Poll();
        // Demands exactly one event, so a press that toggled twice, and thereby undid itself,
        // would fail.
        const bool toggled = got.size() == 1 && got[0].kind == Kind::ToggleFullscreen;
        EXPECT_EQ(toggled, c.toggles) << c.what;
        // A false `toggled` could also mean several events or one of another kind, so these rows
        // must yield nothing at all.
        if (!c.toggles) EXPECT_TRUE(got.empty()) << c.what;
    }
}

TEST_F(WindowEventTest, TheGamePausesWhileUnfocusedOrMinimisedAndResumesWhenBothComeBack) {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.1f}};
    engine.AddModule(std::make_unique<InputModule>());
    // Deliberately not 1: resuming has to bring back the scale from before the pause, and a resume
    // that merely set 1 would fail.
    engine.clock().timeScale = 0.5f;
    // Two conditions keep the game running, focus and visibility. Regaining focus in the third row
    // does not resume, as the window is still minimised; hiding a focused window in the fifth
    // pauses on its own.
    struct Step {
        Uint8 sdl;
        bool paused;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, false},    {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_SHOWN, false},
    };
    for (const Step& s : steps) {
        PushWindow(s.sdl);
        // This frame takes in the window event. Its own time step may still use the old scale, so
        // time is measured over the next frame: 0.1 * 0.5 = 0.05 when running, 0 when paused.
        engine.RunFrames(1);
        const double before = engine.clock().time;
        engine.RunFrames(1);  // a frame begun with the scale the last input step left
        EXPECT_EQ(engine.paused(), s.paused) << "after window event " << int(s.sdl);
        EXPECT_EQ(Device::inBackground(), s.paused) << "after window event " << int(s.sdl);
        EXPECT_EQ(engine.clock().timeScale, s.paused ? 0.f : 0.5f) << "after window event " << int(s.sdl);
        EXPECT_NEAR(engine.clock().time - before, s.paused ? 0 : 0.05, 1e-6)
            << "after window event " << int(s.sdl);
    }
}

TEST_F(WindowEventTest, InjectedFocusAndVisibilityPauseAsTheWindowsOwnDo) {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.1f}};
    auto& input = engine.AddModule(std::make_unique<InputModule>());
    input.InjectShown(false);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.paused());
    EXPECT_FALSE(Device::windowShown());
    // Both changes reach the same frame. Becoming visible must not resume the game when focus is
    // lost along with it.
    input.InjectShown(true);
    input.InjectFocus(false);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.paused()) << "shown again but out of focus";
    input.InjectFocus(true);
    engine.RunFrames(1);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(engine.clock().timeScale, 1);
}

// With bars beside the view, a click lands in the view's own pixels: origin at its bottom-left.
TEST_F(WindowEventTest, MousePositionsAreMeasuredFromTheFittedViewsCorner) {
    Device::SetScreenSize(800, 600);
    Device::SetScreenOrigin(100, 50);  // bars 100 pixels wide left and right, 50 above and below
    // x loses the left bar and y is flipped within the view's height: (500, 350) gives 500 - 100 =
    // 400 and 600 - (350 - 50) = 300. Clicks on the bars are not clamped, so (20, 10) gives -80
    // and 640, outside the view.
    struct Case {
        int x, y;  // window pixels, y down
        Vector2 screen;
    } cases[] = {{100, 50, {0, 600}}, {900, 650, {800, 0}}, {500, 350, {400, 300}}, {20, 10, {-80, 640}}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = c.x;
        e.button.y = c.y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const std::vector<InputEvent> got = Poll();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, Kind::MouseDown);
        EXPECT_FLOAT_EQ(got[0].position.x, c.screen.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(got[0].position.y, c.screen.y) << c.x << "," << c.y;
    }
}
