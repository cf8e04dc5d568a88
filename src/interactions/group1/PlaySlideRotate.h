#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

// Spins a part of a ride's load object while the ride's clip says so: the clip calls Open() (the
// part starts from no rotation) and Close() on the load object's root, where this script sits;
// `_Target` is the part spun (none: this object). The clip must not key the part's rotation, or it
// would write it back every frame.
class PlaySlideRotate : public Script {
    DINO_COMPONENT(PlaySlideRotate)
  public:
    float _Speed = 257.1f;  // degrees per second, counter-clockwise (a roll to the left)
    bool _IsRotate = false;
    Ref<SceneObject> _Target;

    void Open();
    void Close();

  protected:
    void FixedUpdate() override;

  private:
    Transform* Spun();
};

}  // namespace dino
