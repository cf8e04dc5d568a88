#pragma once
#include "platform/object/Script.h"

namespace dino {

// A door drawn in front of the path that turns see-through while the dinosaur is behind it: in every
// physics step of a touch of the door's trigger by one of the dinosaur's colliders (tag "Player") it
// fades to kSeeThrough over kFadeSeconds, and back to opaque when a touch ends (a collider still
// inside fades it again in the same step). The fade is the object's TweenAlpha: a widget's alpha or
// the colours of its renderers.
class DoorEvent : public Script {
    DINO_COMPONENT(DoorEvent)
  public:
    static constexpr float kSeeThrough = 0.6f;
    static constexpr float kFadeSeconds = 0.2f;

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  private:
    void FadeTo(float alpha);
};

}  // namespace dino
