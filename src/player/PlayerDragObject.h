#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/ui/UIDragObject.h"

namespace dino {

class Player_Controller;

// The dinosaur's drag handle: the toolkit's drag object, obeying the controller's control mode. Each
// drag step makes the body weightless with trigger colliders, clamps the step (x to twice
// _LimitMoveDelta, y to _LimitMoveDelta) into _MoveDelta and applies it unless a limit area set
// _isLimit or an interaction cleared _Move. The release restores gravity 4 and clears _CanControl;
// under SystemControl the release is not honoured and the press stays open.
class PlayerDragObject : public UIDragObject {
    DINO_COMPONENT(PlayerDragObject)
  public:
    Ref<Player_Controller> m_PlayerController;
    float _LimitMoveDelta = 0.3f;  // world units per drag step, vertical; horizontal is twice this
    bool _IsMove = false;          // from the first drag step until the finger lifts
    Vector3 _MoveDelta;            // the clamped step of the latest drag step (limit areas rewrite y)
    bool _isLimit = false;         // a limit area applies the step itself
    bool _Move = true;             // dragging allowed; interactions clear it to pin the dinosaur

    static constexpr float kRotateSeconds = 0.3f;  // the per-call ease of a held body back upright

  protected:
    void OnEnable() override;
    void OnDragStep(Vector3 worldDelta) override;
    void OnPressRelease() override;

  private:
    Player_Controller* Controller();
    bool UnderPlayerControl();
};

}  // namespace dino
