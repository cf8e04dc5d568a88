#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class Collider2D;
class GravelTriggerEvent;
class RigidBody2D;
class SceneObject;

// A bridge of stone slabs over a pit, each slab and pebble a body held in place until it drops. The
// dinosaur stays the child's all along: walked onto, the bridge sags and drops slab after slab from
// the first one; dropped onto a slab, it breaks outward from that slab. Fallen slabs are held again
// where they came to rest (as rubble the dinosaur walks in front of: it could not climb out over them), and
// the whole bridge is put back once _Visible has left every camera's view (not while the dinosaur is in the
// bridge's way: then as soon as it has left it).
class GravelBridgeEvent : public Script {
    DINO_COMPONENT(GravelBridgeEvent)
  public:
    Required<std::vector<Ref<SceneObject>>> _Gravels;   // the slabs in order, west to east
    Required<std::vector<Ref<Collider2D>>> _Colliders;  // per slab, the solid top the dinosaur walks on
    Required<Ref<SceneObject>> _Visible;                // a renderer that stays with the bridge
    int32_t _Index = 0;   // 0 until the walk-on collapse starts (again after each rebuild)
    int32_t m_Index = 0;  // steps of the outward collapse

    std::vector<Vector3> _GravelPos;      // the slabs' local positions at start
    std::vector<Quaternion> _GravelRots;  // and local rotations
    std::vector<Ref<GravelTriggerEvent>> m_GravelTriggerEvents;

    // Timings, seconds.
    static constexpr float kFirstSag = 0.5f;        // the walk-on: before the first slab sags
    static constexpr float kSagToDrop = 0.2f;       // a slab sags, then drops this much later
    static constexpr float kDropToNext = 0.2f;      // and the next one sags this much after that
    static constexpr float kSag = 0.1f;             // how far a slab sags, local units
    static constexpr float kFirstBreak = 0.1f;      // the drop-on: before the outward steps
    static constexpr float kBreakStep = 0.15f;      // between two slabs of the outward collapse
    static constexpr float kCrackDelay = 0.2f;      // a dropped slab cracks this much later
    static constexpr float kRestAfterCrack = 1.5f;  // and is held where it lies after this

    // Called by a slab's trigger on the first foot contact (GravelTriggerEvent). False: the bridge
    // is not whole (a collapse ran since the rebuild), and the contact does nothing.
    bool StartDropInTurn();
    bool StartSelectiveDrop(int32_t m);
    // Every slab's contact trigger (its first collider) off until the rebuild.
    void DisableTriggers();

    Co IE_DropInTurn();
    Co IE_SelectiveDrop(int32_t m);
    Co IE_Drop(int32_t h);
    // The rebuild: every slab and pebble back in place and held, triggers and tops on.
    void RestPos();

    // Whether no collapse has run since the last rebuild.
    bool intact() const { return !m_Broken; }
    int32_t slabCount() const { return static_cast<int32_t>(_Gravels.size()); }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    bool ValidSlab(int32_t j) const;
    RigidBody2D* SlabBody(int32_t j) const;
    // The outward collapse's release of one slab: dropped with its pebbles at once.
    void BreakSlab(int32_t j);
    // A slab let go, its top off, and its crack and rest started.
    void DropSlab(int32_t j);
    // A fallen slab held where it lies, its solid colliders made triggers until the rebuild.
    void SettleSlab(int32_t h);
    void CheckSlabOrder();
    void OnBridgeUnseen();
    // Whether the dinosaur's body is where a slab would be put back.
    bool PlayerInTheWay() const;

    bool m_Broken = false;
    bool m_RebuildWaiting = false;   // unseen while the dinosaur was in the way
    std::vector<Rect> m_RestBounds;  // each slab's colliders and pebbles at start, world space
    std::vector<std::vector<Ref<Collider2D>>> m_SolidColliders;  // each slab's, its top included
    Ref<SceneObject> m_Player;
};

}  // namespace dino
