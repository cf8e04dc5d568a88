#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

// The water spray's drops, let go by its clip at the top of the spout: each side's body (kinematic
// in the scene) falls under gravity from then on, with a splash. Nothing here makes them kinematic
// again; the scene puts them back (SprayDrops).
class SprayEffect : public Script {
    DINO_COMPONENT(SprayEffect)
  public:
    Required<Ref<SceneObject>> _Left;
    Required<Ref<SceneObject>> _Right;

    void RightSprayEffect();
    void LeftSprayEffect();

  private:
    void LetGo(SceneObject* drop, const char* clip);
};

}  // namespace dino
