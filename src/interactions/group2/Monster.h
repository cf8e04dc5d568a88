#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class SceneObject;
class Transform;

// The sea monster's patrol: its figure swims back and forth between two turning points, each
// physics step `_Speed` units along its own x axis (turned with its rotation; the mirrored scale
// of a figure heading left does not reverse it). The turning points are compared with the
// figure's local x, so they must be its siblings.
class Monster : public Script {
    DINO_COMPONENT(Monster)
  public:
    static constexpr float kPatrolSpeed = 2;  // units per second

    Required<Ref<SceneObject>> _Monster;  // the figure that swims
    Required<Ref<Transform>> _LeftTr, _RightTr;
    float _Speed = kPatrolSpeed;
    bool _Move = true;  // the patrol switched on
    bool _Left = false;
    bool _Right = false;  // set when the script starts: the patrol first heads right

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    bool m_Ready = false;
};

}  // namespace dino
