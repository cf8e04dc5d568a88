#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/Script.h"

namespace dino {

class Player_Controller;

// The dinosaur's safety net. A dinosaur let go inside solid rock, or pushed through a floor by a
// fast body, falls with its colliders switched to triggers and nothing ever catches it: the child
// would be left with an empty level. This remembers the last place where the dinosaur stood under
// the child's control and, when it has fallen far below it, puts it back there standing.
// It never acts while a script has the dinosaur (system control): a scripted move may go anywhere.
class FallGuard : public Script {
    DINO_COMPONENT(FallGuard)
  public:
    // World units below the last standing place that count as fallen out. No level has a drop
    // this deep (the highest ledge is about 5 above the ground, the deepest water about 3).
    float _FallLimit = 12;

    Vector3 lastStanding() const { return m_LastStanding; }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    bool Standing() const;
    void PutBack();

    Player_Controller* m_Controller = nullptr;
    Vector3 m_LastStanding;
};

}  // namespace dino
