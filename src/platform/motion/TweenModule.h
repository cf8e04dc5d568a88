#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/EngineModule.h"

namespace dino {

class Steppable;

// Runs the tweens and motion drivers of the engine, in the order they became live, once per frame
// after the scripts' per-frame steps and the sequences: a value a script sets in Update and a tween
// started from a sequence are both seen by this frame's step. Steppables may start, stop, enable
// or destroy each other (and themselves) from their callbacks while the module is stepping.
class TweenModule : public EngineModule {
  public:
    ~TweenModule() override;

    // The module of the current engine, or null when there is no engine or it has none.
    static TweenModule* Find();

    void Add(Steppable& s);
    void Remove(Steppable& s);
    size_t liveCount() const { return items_.size() - holes_; }

    void OnAfterUpdate() override;
    void OnShutdown() override;

  private:
    void Compact();

    std::vector<Steppable*> items_;  // null where one left; squeezed out between steps
    size_t holes_ = 0;
};

}  // namespace dino
