#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class SceneObject;
class SpriteRenderer;

// Animation-event target on the dinosaur seated in the digger (DiggerControl._JumpDigger): its clips
// call these at chosen frames to put the figure in front of the cab or inside it, to show or hide the
// control rod it holds, and for the engine and voice sounds.
class ChangeDiggerState : public Script {
    DINO_COMPONENT(ChangeDiggerState)
  public:
    static constexpr int kInsideOrder = 20;  // behind the cab's front
    static constexpr int kOutsideOrder = 50;
    static constexpr float kEngineIdleDelay = 1;  // the start's roar to the idle loop
    static constexpr float kEngineIdleVolume = 0.4f;

    Ref<SceneObject> _Rod;  // the control rod drawn beside the seated dinosaur
    Ref<SpriteRenderer> m_Sp;

    void ChangeSpriterLayer20() { SetOrder(kInsideOrder); }
    void ChangeSpriterLayer50() { SetOrder(kOutsideOrder); }
    void HideRod();
    void ShowRod();
    void ExitAndFallDown();
    void EngineStart();
    void EngineClose();
    void Smile();

  protected:
    void Start() override;

  private:
    // The figure's body sprite takes the order; its other parts keep their places around it.
    void SetOrder(int order);
    Co IE_EnterEngineIdle();
};

}  // namespace dino
