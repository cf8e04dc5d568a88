#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// The calm screen the play-time reminder ends on: the dinosaur yawns and lies down, the caption says
// it is time to rest in the game's language, and only the gear's number gate leads back to play.
// No music and no back-key handler: the back key does nothing here.
class RestScreen : public Script {
    DINO_COMPONENT(RestScreen)
  public:
    Ref<SceneObject> _English;
    Ref<SceneObject> _Chinese;

  protected:
    void Awake() override;
};

}  // namespace dino
