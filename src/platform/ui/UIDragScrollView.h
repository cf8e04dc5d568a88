#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class UIScrollView;

// Put on an item of a scrolling list (beside its collider): a finger that drags the item scrolls
// the list. The touch camera sends drags only to the object under the finger; this hands them on.
class UIDragScrollView : public Script {
    DINO_COMPONENT(UIDragScrollView)
  public:
    Ref<UIScrollView> scrollView;  // empty: the nearest scroll view above

    UIScrollView* target() const;

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 screenDelta) override;
    void OnDragEnd() override;
};

}  // namespace dino
