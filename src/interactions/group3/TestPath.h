#pragma once
#include <vector>

#include "platform/motion/MotionOptions.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class Transform;

// Scenery that travels along a path of points over and over: from where it stands to the first
// point, then through the points at `_Speed`, turned along its way, starting again at the first
// after the last (make the last point the first for a seamless round). The points are read once, at
// start. A speed of 0 or less would make every round take no time at all: the mover says so once and
// stays where it is.
class TestPath : public Script {
    DINO_COMPONENT(TestPath)
  public:
    Required<std::vector<Ref<Transform>>> _Paths;  // the points, in order
    float _Speed = 0;                              // units per second along the path

    // The arguments the path was started with (as left by Start; default when it never moved).
    MotionOptions m_args;

  protected:
    void Start() override;
};

}  // namespace dino
