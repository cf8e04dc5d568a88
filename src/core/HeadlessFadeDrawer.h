#pragma once
#include <cstdint>

#include "core/IFadeDrawer.h"

namespace dino {

// Draws nothing and remembers what it was asked to draw: the headless runs, tests and tours read the
// overlay's state from here.
class HeadlessFadeDrawer final : public IFadeDrawer {
  public:
    void DrawFullScreen(const std::shared_ptr<Texture>& texture, const Color& color) override;
    const Color& lastColor() const { return last_; }
    int64_t drawCount() const { return draws_; }
    int64_t lastFrame() const { return frame_; }

  private:
    Color last_ = Color::Clear();
    int64_t draws_ = 0;
    int64_t frame_ = -1;
};

}  // namespace dino
