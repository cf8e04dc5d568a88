#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Animator;

// Runs the animator on its object only while the object is seen, through the visibility relay.
class AnimatorPlayAndStop : public Script {
    DINO_COMPONENT(AnimatorPlayAndStop)
  public:
    Ref<Animator> m_Animator;

  protected:
    void Start() override;
};

}  // namespace dino
