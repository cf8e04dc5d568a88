#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class Collider2D;
class SceneObject;

// The rope lift's scenery: the band of foliage that slides with the ropes, the two gears that turn
// and the leaf pieces on the band that come and go at the two trigger areas. No physics of its own:
// the elevator calls LiftUp when its right pedal rises and LiftDown when it sinks, and the scenery
// moves in the same time.
//
// Leaf pieces are objects tagged "False_Leaves" with a sprite and a collider that the moving band
// carries through _LeftTrigger and _RightTrigger (the band needs a kinematic body for that: two
// colliders without bodies never meet). A piece that enters _LeftTrigger is shown while the
// scenery is down and hidden while it is up; _RightTrigger the other way round. Pieces that never
// pass an area keep their visibility.
class SimulateRopeEvent : public Script {
    DINO_COMPONENT(SimulateRopeEvent)
  public:
    // How far the gears turn between the lower and the upper state (degrees about z; positive turns
    // the top of a gear to the left, the way the band runs while the lift goes up).
    static constexpr float kGearTurnDegrees = 720;

    Vector3 _StartPos;  // local position of _Leaves in the lower state
    Vector3 _EnterPos;  // local position of _Leaves in the upper state
    Required<Ref<SceneObject>> _Leaves;
    Required<Ref<SceneObject>> _LeftTrigger, _RightTrigger;
    Required<Ref<SceneObject>> _LeftGear, _RightGear;

    bool m_isUp = false;   // in (or moving to) the upper state
    float m_MoveTime = 1;  // seconds of every move

    void LiftUp();
    void LiftDown();

  protected:
    void Start() override;

  private:
    void Move(bool up);
    void TurnGear(SceneObject* gear, bool up);
    void OnLeafEnter(Collider2D& other, bool showWhenUp);
};

}  // namespace dino
