#pragma once
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace dino {

// Turns pointer downs, moves and ups into per-frame touches with phases. A pointer that lands and
// lifts within one frame keeps its lift (and anything after it) for the next frame, so every touch
// is seen as Began at least once.
class TouchTracker {
  public:
    // Starts a frame: touches that ended last frame go, the others turn Stationary, and held-back
    // events are applied.
    void BeginFrame();
    void Down(PointerKey key, Vector2 position);
    void Move(PointerKey key, Vector2 position);
    void Up(PointerKey key, Vector2 position);
    void Clear();

    const std::vector<Touch>& touches() const { return touches_; }
    // Touches not yet lifted.
    int fingersDown() const;

  private:
    struct Held {
        InputEvent::Kind kind;
        PointerKey key;
        Vector2 position;
    };
    int Find(PointerKey key) const;  // the index of the key's live touch, or -1
    int FreeId() const;
    bool Hold(InputEvent::Kind kind, PointerKey key, Vector2 position);
    void Apply(const Held& e);

    std::vector<Touch> touches_;
    std::vector<PointerKey> keys_;      // parallel to touches_
    std::vector<bool> beganThisFrame_;  // parallel to touches_
    std::vector<Held> held_;            // for the next frame
    std::vector<Held> replay_;
};

}  // namespace dino
