#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/Script.h"

namespace dino {

// Parallax by pointer: the object sits at its start position shifted by 0.01 world units per screen
// pixel that the pointer is away from the screen's centre.
class CameraMove : public Script {
    DINO_COMPONENT(CameraMove)
  public:
    Vector3 startPos;

    // Where the object goes for a pointer at `pointer` (pixels) on a `width` x `height` screen. The
    // centre is found by integer division: 1023 pixels wide centres on 511.
    static Vector3 Offset(Vector3 pointer, int width, int height);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace dino
