#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class GravelBridgeEvent;
class Player_Controller;
class SceneObject;

// One slab of the gravel bridge: its first collider is a trigger reaching a little above the slab,
// where the dinosaur's feet (tag "Player_Foot") arrive. The first contact after a rebuild starts the
// bridge's collapse: walked onto, the slabs drop one after another from the first one and this slab's
// pebbles drop 0.5 s later; dropped onto (the dinosaur in DragEnd), the bridge breaks outward from
// this slab and its pebbles drop at once. Every slab's trigger is then off until the rebuild.
class GravelTriggerEvent : public Script {
    DINO_COMPONENT(GravelTriggerEvent)
  public:
    Required<std::vector<Ref<SceneObject>>> _ChildGravels;  // the pebbles, each with a RigidBody2D
    Required<Ref<GravelBridgeEvent>> _GravelBridgeEvent;
    int32_t _Index = 0;  // this slab's place in the bridge's _Gravels

    Ref<Player_Controller> m_PlayerControl;
    std::vector<Vector3> m_ChildGravelPos;     // local, at start
    std::vector<Quaternion> m_ChildGravelRot;  // local, at start

    void OnTriggerEnter2D(Collider2D& other) override;
    // Each pebble let go after `dtime` seconds.
    void ChildsDrop(float dtime);
    // The pebbles back where they lay at start, held again; drops still waiting are called off (a
    // pebble let go after the rebuild would roll off a whole bridge).
    void RestChildTranform();

  protected:
    void Start() override;

  private:
    friend class GravelBridgeEvent;
    // The bridge calls it from its own start, which may come before this slab's.
    void RecordPebbles();
    // The slab came to rest: the pebbles it still holds become rubble with it (the dinosaur walks in
    // front of them; held pebbles are walls it cannot climb).
    void SettleChilds();
    static void SetPebbleSolid(SceneObject& pebble, bool solid);
    Co IE_ChildDrop(Ref<SceneObject> pebble, float dtime);
    void DropPebble(SceneObject& pebble);

    bool m_Recorded = false;
};

}  // namespace dino
