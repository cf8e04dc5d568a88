#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

// A puff of bubbles: once each time its object starts, a whole number of seconds drawn at random
// (0 to 3) later, _BubbleNumber copies of _Bubble are made one every _Dur seconds, each a child of
// this object at its origin. The copies move and vanish by themselves (their own animation); this
// script never removes them. _Bubble is usually kept inactive as the pattern: every copy is
// switched on.
class BubbleEvent : public Script {
    DINO_COMPONENT(BubbleEvent)
  public:
    static constexpr int kMaxDelay = 4;  // the burst waits 0 .. kMaxDelay - 1 whole seconds

    Required<Ref<SceneObject>> _Bubble;
    int _BubbleNumber = 4;
    float _Dur = 0.2f;  // seconds before each bubble
    int m_DelatTime = 0;

  protected:
    void Start() override;

  private:
    Co IE_Bubble();
};

}  // namespace dino
