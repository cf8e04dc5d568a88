#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// The modal "back to the title page?" dialog of the back key. It pauses the game (time scale 0)
// for as long as it is open; either button gives the time back.
class ConfirmView : public Script {
    DINO_COMPONENT(ConfirmView)
  public:
    // Captions; only the Chinese and the English one are ever shown.
    Ref<SceneObject> _Chinese;
    Ref<SceneObject> _English;
    Ref<SceneObject> _Japanese;
    Ref<SceneObject> _Korean;
    Ref<SceneObject> _ChineseTr;
    Ref<SceneObject> _Russian;
    Ref<SceneObject> _Spanish;
    Ref<SceneObject> _French;
    Ref<SceneObject> closeButton;  // stay in the level
    Ref<SceneObject> trueButton;   // go to the title page

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Close(bool toTitle);
    bool m_Paused = false;
};

}  // namespace dino
