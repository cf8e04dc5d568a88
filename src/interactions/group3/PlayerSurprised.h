#pragma once
#include "interactions/pattern/InteractionEvent.h"

namespace dino {

class PlayerDragObject;

// The startle beside the mouse nook: when the mice have just run (PanicMiceEvent raised _Index to
// 1) and the dinosaur's feet are in this object's trigger, it freezes in "Surprised", grumbles and
// is given back to the child 2.5 s later. Not while it is carried (the drag's _IsMove), and only
// from the child's control: a walk another interaction is running is never taken over. Leaving
// the area re-arms it for the next pass.
class PlayerSurprised : public InteractionEvent {
    DINO_COMPONENT(PlayerSurprised)
  public:
    // Seconds from the startle to the grumble, and from the grumble to control back (scaled).
    static constexpr float kGrumbleDelay = 1.6f;
    static constexpr float kRestDelay = 0.9f;

    // 0 quiet; 1 the mice have just run and a startle is due; 2 or more startled on this pass.
    int _Index = 0;
    Ref<PlayerDragObject> m_UIDragObject;

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // One of the three grumbles, played once.
    void PlayerAngry();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_RestPlayerState();
    void SetDragHandle(bool enabled);
};

}  // namespace dino
