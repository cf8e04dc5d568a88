#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/time/Clock.h"

namespace dino {

class World;
class Scheduler;

struct EngineOptions {
    bool headless = true;
    float fixedFrameDelta = 1.f / 60.f;  // headless frames always advance by this much
    uint32_t seed = 0;
    int maxPhysicsStepsPerFrame = 8;  // catch-up cap: a long hitch costs at most this many steps
};

// The frame loop. One thread; everything runs in the fixed order of one frame:
//   input, physics steps (scripts, then modules, then sequences waiting on a step), touch dispatch,
//   per-frame steps, sequences, animation, late steps, rendering, GUI, end of frame.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current;

    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    const EngineOptions& options() const { return options_; }

    template <class T>
    T& AddModule(std::unique_ptr<T> m) {
        T& ref = *m;
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // One frame that advances the clocks by `unscaledDelta` seconds.
    void Frame(float unscaledDelta);
    // Headless helpers: frames of the fixed delta.
    void RunFrames(int count);
    void RunSeconds(float seconds);

    // Holds the game while the player is away (its window minimised or out of focus): the time scale
    // goes to 0 and every module hears OnApplicationPause(true) (audio stops mixing). Resuming puts
    // back the scale it had, unless a script chose another one meanwhile, so play goes on where it
    // stopped. Calls that change nothing do nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

  private:
    void PhysicsSteps(float scaledDelta);

    EngineOptions options_;
    Clock clock_;
    Clock* prevClock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double physicsDebt_ = 0;  // scaled seconds not yet covered by physics steps
    bool quit_ = false;
    bool paused_ = false;
    float scaleBeforePause_ = 1;
};

}  // namespace dino
