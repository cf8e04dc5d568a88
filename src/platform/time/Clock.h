#pragma once
#include <cstdint>

namespace dino {

// The engine's clocks, in seconds. One instance per engine; `Time` reads the current one.
struct Clock {
    double time = 0;          // scaled, since start
    double unscaledTime = 0;  // real (or fixed headless) seconds since start
    double fixedTime = 0;     // scaled time of the last physics step
    float deltaTime = 0;      // scaled delta of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // Physics never catches up more than this much scaled time per frame (a long hitch would
    // otherwise make the next frame slower still).
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;  // true while physics-step handlers run: deltaTime reads fixedDeltaTime

    static Clock* current;
};

// Static facade for scripts, as the usual engines spell it.
class Time {
  public:
    static float time() { return static_cast<float>(Clock::current->time); }
    static float deltaTime() {
        return Clock::current->inFixedStep ? Clock::current->fixedDeltaTime : Clock::current->deltaTime;
    }
    static float unscaledTime() { return static_cast<float>(Clock::current->unscaledTime); }
    static float unscaledDeltaTime() { return Clock::current->unscaledDeltaTime; }
    static float fixedDeltaTime() { return Clock::current->fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(Clock::current->fixedTime); }
    static float timeScale() { return Clock::current->timeScale; }
    static void setTimeScale(float s) { Clock::current->timeScale = s < 0 ? 0 : s; }
    static int64_t frameCount() { return Clock::current->frameCount; }
    static float realtimeSinceStartup() { return unscaledTime(); }
};

}  // namespace dino
