#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class GalleryGrid;

// Pans its camera along the gallery's grid and back, at a steady speed: the camera's x is a pure
// function of the time since the scene started, so headless pictures are the same every run.
class GalleryPan : public Script {
    DINO_COMPONENT(GalleryPan)
  public:
    Ref<GalleryGrid> grid;
    float speed = 0.8f;  // world units per second

  protected:
    void LateUpdate() override;

  private:
    float elapsed_ = 0;
};

}  // namespace dino
