#pragma once
#include "platform/math/Color.h"
#include "platform/object/Script.h"

namespace dino {

// Builds a wavy ribbon mesh for its MeshRenderer: the smallest use of a mesh built from arrays.
class ExampleStrip : public Script {
    DINO_COMPONENT(ExampleStrip)
  public:
    float length = 8;  // world units
    float thickness = 0.4f;
    float wave = 0.3f;  // amplitude, world units
    int segments = 32;
    Color colorA{0.35f, 0.65f, 1, 1};
    Color colorB{0.55f, 0.9f, 1, 0.6f};

  protected:
    void Start() override;
};

}  // namespace dino
