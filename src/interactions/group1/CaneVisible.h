#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class Renderer;

// Keeps the canes asleep off screen: `_Cane` is active exactly while the renderer on this object is
// seen by some camera, checked every frame. This object must not be inside `_Cane` (switching the
// canes off would hide the very renderer that brings them back).
class CaneVisible : public Script {
    DINO_COMPONENT(CaneVisible)
  public:
    Required<Ref<SceneObject>> _Cane;

  protected:
    void Start() override;
    void Update() override;

  private:
    Ref<Renderer> m_Renderer;
};

}  // namespace dino
