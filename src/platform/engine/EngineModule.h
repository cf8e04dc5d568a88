#pragma once

namespace dino {

// An engine service plugged into the frame (physics, rendering, input, audio, web requests...).
// Each hook runs at its place in the frame; modules run in the order they were added.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}                         // 1. events become touches and keys
    virtual void OnPhysicsStep(float /*fixedDt*/) {}  // 2. after the scripts' physics steps
    virtual void OnTouchDispatch() {}                 // 3. gestures and touch camera events
    virtual void OnAfterUpdate() {}                   // 6. animation, tweens (after sequences)
    virtual void OnRender() {}                        // 8. visibility and drawing
    virtual void OnGUI() {}                           // 8. after the scripts' GUI pass
    virtual void OnEndOfFrame() {}                    // 9. after deferred destroys
    // The game went to the background (true) or came back (false); see Engine::SetPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The engine is about to destroy the world: drop everything that refers to objects.
    virtual void OnShutdown() {}
};

}  // namespace dino
