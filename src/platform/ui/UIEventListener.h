#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Multicast.h"
#include "platform/object/Script.h"

namespace dino {

class SceneObject;

// Per-object handler lists for the touch cameras' events, for code that listens to an object it
// does not sit on (an interaction listening to its hint button). It is a script of that object, so
// it hears what the object's scripts hear, in the same order, and nothing while disabled.
//   UIEventListener::Get(button).onClick.Add(*this, [this] { OnClickButtonEvent(); });
class UIEventListener final : public Script {
    DINO_COMPONENT(UIEventListener)
  public:
    // The object's listener, added on first use.
    static UIEventListener& Get(SceneObject& go);

    Multicast<> onClick;
    Multicast<bool> onPress;  // true: finger down, false: released
    Multicast<> onDragStart;
    Multicast<Vector2> onDrag;  // the move in screen pixels
    Multicast<> onDragEnd;

    void OnPress(bool pressed) override { onPress.Invoke(pressed); }
    void OnClick() override { onClick.Invoke(); }
    void OnDragStart() override { onDragStart.Invoke(); }
    void OnDrag(Vector2 screenDelta) override { onDrag.Invoke(screenDelta); }
    void OnDragEnd() override { onDragEnd.Invoke(); }
};

}  // namespace dino
