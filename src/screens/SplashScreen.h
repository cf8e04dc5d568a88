#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// The maker's jingle in five clips, the brand mark sliding away, then the logo scene. 4.1 s that
// cannot be skipped; its first manager access is what brings up the application root.
class SplashScreen : public Script {
    DINO_COMPONENT(SplashScreen)
  public:
    Ref<SceneObject> _Quorb;  // the brand mark

    static constexpr float kDrop = 15;  // world units the mark slides down at the end

  protected:
    void Start() override;

  private:
    Co IE_Splash();
};

}  // namespace dino
