/*
 * Keeps the device facts and the hooks for opening addresses and calling the host in one
 * process-wide State, reached through S(). Getters prefer a test override where there is one, then
 * the reported or detected value. Requests go to the installed hook, or to a logging default when
 * none is set. No lock guards the state; just the quit flag is atomic.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <atomic>

#include "platform/device/AddressPolicy.h"
#include "platform/log/Log.h"

namespace dino {
namespace {

// Desktop is the fallback for any other target; a macOS build, where TARGET_OS_IPHONE is 0, lands
// there too.
constexpr Platform kBuildPlatform =
#if defined(__ANDROID__)
    Platform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    Platform::IOS;
#else
    Platform::Desktop;
#endif

struct State {
    std::optional<Platform> platformOverride;
    std::optional<SystemLanguage> languageOverride;
    std::optional<SystemLanguage> detectedLanguage;
    ScreenSize screen;
    std::optional<ScreenSize> screenOverride;
    ScreenOrigin origin;
    bool focused = true;
    bool shown = true;
    int targetFrameRate = -1;
    std::atomic<bool> quit{false};
    Device::UrlOpener opener;
    Device::HostCaller host;
    std::vector<std::string> hostCalls;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

void LogOpener(const std::string& address) {
    Log::Info("Open address " + PrintableAddress(address) + " (no opener on this platform)");
}

void HostStandIn(const std::string& method) {
    S().hostCalls.push_back(method);
    Log::Info("Host activity call \"" + method + "\" (no host activity on this platform)");
}

}  // namespace

Platform Device::platform() {
    return S().platformOverride.value_or(kBuildPlatform);
}

// The override is tested first and never stored in the cache, so lifting it brings back the
// detected language, or triggers detection if none has run yet.
SystemLanguage Device::systemLanguage() {
    if (S().languageOverride) return *S().languageOverride;
    if (!S().detectedLanguage) S().detectedLanguage = DetectSystemLanguage();
    return *S().detectedLanguage;
}

ScreenSize Device::screenSize() {
    return S().screenOverride.value_or(S().screen);
}

// Both sides must be positive or neither is taken: 0 x 720 changes nothing. Sizes are stored even
// while an override is active, and show once it is lifted.
void Device::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) S().screen = {width, height};
}

ScreenOrigin Device::screenOrigin() {
    return S().origin;
}
// Negative offsets are clamped one by one: (-5, 10) becomes (0, 10).
void Device::SetScreenOrigin(int left, int top) {
    S().origin = {std::max(left, 0), std::max(top, 0)};
}

bool Device::windowFocused() {
    return S().focused;
}
bool Device::windowShown() {
    return S().shown;
}
void Device::SetWindowFocused(bool focused) {
    S().focused = focused;
}
void Device::SetWindowShown(bool shown) {
    S().shown = shown;
}

int Device::targetFrameRate() {
    return S().targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}

void Device::Quit() {
    S().quit = true;
}
bool Device::quitRequested() {
    return S().quit;
}

// True means the address was allowed, not that anything opened: the default opener merely logs it,
// and an opener returns nothing. The opener gets the cleaned address from the check, while the
// warning shows the raw one.
bool Device::OpenURL(std::string_view address) {
    AddressCheck check = CheckAddress(address);
    if (!check.allowed) {
        Log::Warning("Refused to open the address " + PrintableAddress(address) + ": " + check.reason);
        return false;
    }
    if (S().opener)
        S().opener(check.address);
    else
        LogOpener(check.address);
    return true;
}

void Device::SetUrlOpener(UrlOpener opener) {
    S().opener = std::move(opener);
}

void Device::CallHost(std::string_view method) {
    std::string m(method);
    if (S().host)
        S().host(m);
    else
        HostStandIn(m);
}

void Device::SetHostCaller(HostCaller caller) {
    S().host = std::move(caller);
}
const std::vector<std::string>& Device::hostCalls() {
    return S().hostCalls;
}

void Device::OverridePlatform(std::optional<Platform> p) {
    S().platformOverride = p;
}
void Device::OverrideLanguage(std::optional<SystemLanguage> l) {
    S().languageOverride = l;
}
void Device::OverrideScreenSize(std::optional<ScreenSize> s) {
    S().screenOverride = s;
}

// Fields are reset one by one because the atomic flag makes State non-assignable. A field added to
// State needs a line here, or its value carries over into the next test.
void Device::ResetForTests() {
    State& s = S();
    s.platformOverride.reset();
    s.languageOverride.reset();
    s.detectedLanguage.reset();
    s.screen = {};
    s.screenOverride.reset();
    s.origin = {};
    s.focused = s.shown = true;
    s.targetFrameRate = -1;
    s.quit = false;
    s.opener = nullptr;
    s.host = nullptr;
    s.hostCalls.clear();
}

std::string_view PlatformName(Platform p) {
    switch (p) {
        case Platform::Android:
            return "Android";
        case Platform::IOS:
            return "IOS";
        case Platform::Desktop:
            return "Desktop";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

}  // namespace dino
