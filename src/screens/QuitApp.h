#pragma once
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

// What the back key does in a scene. `Defult` is the historical spelling, kept for scene data.
enum class BackType { Defult, Quit, Title, EXP };
DINO_ENUM(BackType, Defult, Quit, Title, EXP);

// The back key of a scene, acting in every frame the key is held. The object destroys itself when the
// level loader accepts a load, so holding the key in a `Title` scene starts one load; an `EXP` scene
// opens one confirm view, however long the key is held.
class QuitApp : public Script {
    DINO_COMPONENT(QuitApp)
  public:
    BackType _BackType = BackType::Title;

    // A fixed template at the top of the packaged resources, as "App" and "Lock/NumLockView" are: never
    // streamed from a bundle.
    static constexpr const char* kConfirmView = "Confirm/ConfirmView";
    static constexpr const char* kTitle = "title";

  protected:
    void Awake() override;
    void Update() override;

  private:
    static void OpenConfirmView();
};

}  // namespace dino
