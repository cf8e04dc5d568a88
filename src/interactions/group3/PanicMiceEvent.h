#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Player_Controller;
class PlayerSurprised;

// The mouse nook: a dinosaur walking into this object's trigger (its feet, in state Walk) sends
// the mice out in a panic: "mice_load" is made under _LoadMiceParent, runs away from the side the
// dinosaur came from ("Mice_Panic", squeaking "mouse_up"), ducks back with "mouse_down" and is
// unloaded 1.3 s later. Each pass raises _PlayerSurprised._Index, which startles the dinosaur on
// the first pass into that area.
class PanicMiceEvent : public Script {
    DINO_COMPONENT(PanicMiceEvent)
  public:
    // Before: the mice are drawn in front of the dinosaur (orders 70 and 85); After: as authored.
    enum class OR { Before = 0, After = 1 };

    static constexpr int kLoadOrder = 70;        // the load object's own sprite, with Before
    static constexpr int kMiceOrder = 85;        // its first two children's sprites, with Before
    static constexpr float kDownDelay = 1;       // from the mice's arrival to "mouse_down" (scaled s)
    static constexpr float kUnloadDelay = 0.3f;  // then to the unload

    Required<Ref<PlayerSurprised>> _PlayerSurprised;
    Required<Ref<SceneObject>> _LoadMiceParent;
    OR _OR = OR::After;
    Ref<SceneObject> m_Mice;
    Ref<Animator> m_MiceAni;
    Ref<Player_Controller> m_PlayerControl;

    void OnTriggerEnter2D(Collider2D& other) override;
    // The arrival of a "mice_load" asked for when the dinosaur stood at `playerX` (null: it could
    // not be made). Public for the arrival handle.
    void OnMiceArrived(SceneObject* mice, float playerX);

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_DestoryMice(Ref<SceneObject> mice);
    // With Before: the load object's sprite and its first two children's to the front orders; a
    // load object with fewer children (or parts without sprites) is warned about, not indexed past.
    void RaiseOrders(SceneObject& mice) const;

    bool m_Ready = false;
};

DINO_ENUM(PanicMiceEvent::OR, Before, After);

}  // namespace dino
