/*
 * Records the colour, count and frame of the draws; without a clock the frame is -1.
 */
#include "core/HeadlessFadeDrawer.h"

#include "platform/time/Clock.h"

namespace dino {

void HeadlessFadeDrawer::DrawFullScreen(const std::shared_ptr<Texture>& /*texture*/, const Color& color) {
    last_ = color;
    ++draws_;
    frame_ = Clock::current ? Clock::current->frameCount : -1;
}

}  // namespace dino
