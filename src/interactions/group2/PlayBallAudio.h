#pragma once
#include "platform/object/Script.h"

namespace dino {

// The sounds of an animated ball, called by its clip: a rubbery bounce when it comes down or is
// caught, a kick as it flies off. Each is a copy of its own, so quick bounces may overlap.
class PlayBallAudio : public Script {
    DINO_COMPONENT(PlayBallAudio)
  public:
    void ReceivedBallAudio();
    void BallFlyAudio();
};

}  // namespace dino
