#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

// Puts the spray's drops back for the next spout: its clip calls PutDropsBack as the spout starts
// to rise, and each drop is kinematic and at rest again where the scene placed it.
class SprayDrops : public Script {
    DINO_COMPONENT(SprayDrops)
  public:
    std::vector<Ref<SceneObject>> _Drops;

    void PutDropsBack();

  protected:
    void Start() override;

  private:
    std::vector<Vector3> m_Homes;  // each drop's local position in the scene, in _Drops' order
};

}  // namespace dino
