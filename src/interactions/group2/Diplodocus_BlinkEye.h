#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Animator;

// A diplodocus that blinks now and then: every 3 to 5 s its animator plays "Diplodocus_BlinkEye".
class Diplodocus_BlinkEye : public Script {
    DINO_COMPONENT(Diplodocus_BlinkEye)
  public:
    static constexpr float kMinSeconds = 3, kMaxSeconds = 5;

    Ref<Animator> m_BlickEyeAni;

    void Blink();

  protected:
    void Start() override;
};

}  // namespace dino
