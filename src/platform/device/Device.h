#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/SystemLanguage.h"

namespace dino {

enum class Platform { Android, IOS, Desktop };

struct ScreenSize {
    int width = 1280;  // pixels
    int height = 720;
    bool operator==(const ScreenSize&) const = default;
};

struct ScreenOrigin {
    int left = 0;  // pixels
    int top = 0;
    bool operator==(const ScreenOrigin&) const = default;
};

// Facts about the device and the few requests the game makes of it. Main thread only, except
// Quit and quitRequested, which any thread (a signal handler too) may use.
class Device {
  public:
    // Receives an address that passed the allow-list; see AddressPolicy.h.
    using UrlOpener = std::function<void(const std::string& address)>;
    // Runs a method of the host activity by name (the Android edition's Java side).
    using HostCaller = std::function<void(const std::string& method)>;

    static Platform platform();
    // Read from the OS once, on first use; see DetectSystemLanguage.
    static SystemLanguage systemLanguage();

    static ScreenSize screenSize();
    static int screenWidth() { return screenSize().width; }
    static int screenHeight() { return screenSize().height; }
    // The window or renderer reports its drawable size here, on creation and on every resize.
    // A zero or negative size (a minimised window) keeps the last one.
    static void SetScreenSize(int width, int height);

    // Where the game's screen sits in the window's drawable, in pixels from its top-left corner: not 0
    // when the view is letterboxed to keep the world's proportions. Input maps through it.
    static ScreenOrigin screenOrigin();
    static void SetScreenOrigin(int left, int top);

    // The window's state, as its events report it: focused (it gets the keyboard) and shown (neither
    // minimised nor hidden). Both start true; a headless game never changes them unless told.
    static bool windowFocused();
    static bool windowShown();
    static void SetWindowFocused(bool focused);
    static void SetWindowShown(bool shown);
    // The player is not looking at the game: its window lost focus or went out of sight.
    static bool inBackground() { return !windowFocused() || !windowShown(); }

    static int targetFrameRate();  // -1: no cap of our own (vsync or the platform decides)
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    // Hands an allowed address to the opener and returns true; refuses any other with a warning.
    static bool OpenURL(std::string_view address);
    // nullptr restores the default, which only logs the address. ProgramUrlOpener() opens it for real.
    static void SetUrlOpener(UrlOpener opener);

    static void CallHost(std::string_view method);
    // nullptr restores the desktop stand-in, which logs the call and records it in hostCalls().
    static void SetHostCaller(HostCaller caller);
    static const std::vector<std::string>& hostCalls();

    // Test overrides; std::nullopt returns to the real value.
    static void OverridePlatform(std::optional<Platform> platform);
    static void OverrideLanguage(std::optional<SystemLanguage> language);
    static void OverrideScreenSize(std::optional<ScreenSize> size);
    // Back to a fresh start: no overrides, default screen size, origin and frame rate, a focused and
    // shown window, no quit request,
    // default opener and host stand-in, no recorded host calls, language read again.
    static void ResetForTests();
};

std::string_view PlatformName(Platform platform);

}  // namespace dino
