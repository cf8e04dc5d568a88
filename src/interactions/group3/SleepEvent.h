#pragma once
#include "platform/object/Script.h"

namespace dino {

// On the sleep load object ("playersleep_load"): what its clips call at chosen frames. The object's
// own sprite is the blanket, sorted behind the double while it climbs in (35) and over it once it
// lies tucked in (40).
class SleepEvent : public Script {
    DINO_COMPONENT(SleepEvent)
  public:
    void ChangeSprite35();
    void ChangeSprite40();
    void SleepAudio();  // one snore ("snoring_loop", played once: the clip loops it by itself)

  private:
    void SetOrder(int order);
};

}  // namespace dino
