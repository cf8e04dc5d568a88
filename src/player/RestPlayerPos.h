#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;

// A place where the dinosaur could get stuck: while its feet stay inside, it is stood upright and
// pushed up, at once and then once a second (weaker the first time when it was dropped in held).
class RestPlayerPos : public Script {
    DINO_COMPONENT(RestPlayerPos)
  public:
    Ref<SceneObject> m_Player;  // the dinosaur, taken from its feet on contact
    float m_Force = 1.2f;
    float m_Temptime = 0;  // seconds since the last push; above 1 pushes
    int m_Index = 0;
    bool m_IsChangeForce = false;  // the next push is the weak one

    static constexpr float kStrongPush = 100000;  // times m_Force, newtons
    static constexpr float kWeakPush = 20000;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace dino
