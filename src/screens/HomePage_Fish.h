#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Transform;

// The fish of the title page: it swims out to point 1, darts between points 2 and 3, turns around
// and swims home to point 0, for as long as the screen lives.
class HomePage_Fish : public Script {
    DINO_COMPONENT(HomePage_Fish)
  public:
    Required<Ref<SceneObject>> _Fish;               // has the animator with "YellowFish_TurnAround"
    Required<std::vector<Ref<Transform>>> _Points;  // the stops 0..3, in the fish's parent space
    Ref<Animator> m_FishAni;

  protected:
    void Start() override;

  private:
    Co IE_Swim();
    void MoveTo(size_t point, float duration);
};

}  // namespace dino
