/*
 * Drives the game one frame at a time: Frame advances the clock, then calls the modules, the world
 * and the scheduler in a fixed order, with as many fixed physics steps in between as the
 * accumulated time calls for. Static current pointers lead to the running engine and its parts;
 * Frame installs them again each time, so several engines can take turns. RunFrames and RunSeconds
 * repeat Frame with the fixed delta until a quit is requested.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/World.h"
#include "platform/time/Scheduler.h"

namespace dino {

Engine* Engine::current = nullptr;

Engine::Engine(EngineOptions o) : options_(o), prevClock_(Clock::current) {
    current = this;
    Clock::current = &clock_;
    scheduler_ = std::make_unique<Scheduler>(clock_);
    Scheduler::current = scheduler_.get();
    world_ = std::make_unique<World>();
    Random::Seed(o.seed);
}

// Modules let go of objects while the world still exists; the world then goes before the modules
// and the scheduler, so both are still there while objects are destroyed.
Engine::~Engine() {
    for (auto& m : modules_) m->OnShutdown();
    world_.reset();
    // Modules go in reverse order of their addition: later ones may use earlier ones.
    while (!modules_.empty()) modules_.pop_back();
    scheduler_.reset();
    Clock::current = prevClock_;
    if (current == this) current = nullptr;
}

void Engine::Frame(float unscaledDelta) {
    current = this;
    Clock::current = &clock_;
    Scheduler::current = scheduler_.get();
    World::current = world_.get();

    // Computed before any hook runs, so a script that changes timeScale affects the deltas from
    // the next frame on.
    float scaled = unscaledDelta * clock_.timeScale;
    clock_.frameCount++;
    clock_.unscaledDeltaTime = unscaledDelta;
    clock_.unscaledTime += unscaledDelta;
    clock_.deltaTime = scaled;
    clock_.time += scaled;

    for (auto& m : modules_) m->OnInput();
    world_->RunStarts();
    PhysicsSteps(scaled);
    for (auto& m : modules_) m->OnTouchDispatch();
    world_->RunUpdate();
    scheduler_->RunFrame();
    for (auto& m : modules_) m->OnAfterUpdate();
    world_->RunLateUpdate();
    for (auto& m : modules_) m->OnRender();
    world_->RunGUI();
    for (auto& m : modules_) m->OnGUI();
    scheduler_->RunEndOfFrame();
    world_->ProcessDestroys(clock_.time);
    for (auto& m : modules_) m->OnEndOfFrame();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // A scale of 0 is saved too, so a game already stopped by a script stays stopped on
        // resuming.
        scaleBeforePause_ = clock_.timeScale;
        clock_.timeScale = 0;
    } else if (clock_.timeScale == 0) {
        clock_.timeScale = scaleBeforePause_;
    }
    Log::Info(paused ? "paused: the game went to the background" : "resumed from the background");
    for (auto& m : modules_) m->OnApplicationPause(paused);
}

void Engine::PhysicsSteps(float scaled) {
    const float dt = clock_.fixedDeltaTime;
    physicsDebt_ += std::min(scaled, clock_.maximumDeltaTime);
    // A hair of slack so that 0.02 s of debt made of float deltas still counts as one whole step.
    int steps = 0;
    // With dt 0.02 and 0.05 of debt, two steps run and 0.01 carries over to the next frame.
    while (physicsDebt_ + 1e-6 >= dt && steps < options_.maxPhysicsStepsPerFrame) {
        physicsDebt_ -= dt;
        ++steps;
        clock_.inFixedStep = true;
        clock_.fixedTime += dt;
        world_->RunFixedUpdate();
        for (auto& m : modules_) m->OnPhysicsStep(dt);
        scheduler_->RunPhysicsStep();
        clock_.inFixedStep = false;
    }
    // Beyond the cap the simulation falls behind real time instead of spiralling.
    if (steps == options_.maxPhysicsStepsPerFrame) physicsDebt_ = std::min<double>(physicsDebt_, dt);
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) Frame(options_.fixedFrameDelta);
}

void Engine::RunSeconds(float s) {
    // Rounds up to whole frames: at 1/60, 0.02 s is 1.2 frames and runs 2. The small subtraction
    // keeps float error from turning 60.00001 into 61.
    int frames = static_cast<int>(std::ceil(s / options_.fixedFrameDelta - 1e-4));
    RunFrames(frames);
}

}  // namespace dino
