#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Animator;

// Runs the animator on its object only while the object's renderer is seen (its own visibility
// notifications, no relay).
class AutoAnimatorEnable : public Script {
    DINO_COMPONENT(AutoAnimatorEnable)
  public:
    Ref<Animator> m_Animator;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  protected:
    void Start() override;
};

}  // namespace dino
