#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class UIPanel;

enum class UIScrollMovement { Horizontal, Vertical, Unrestricted };
DINO_ENUM(UIScrollMovement, Horizontal, Vertical, Unrestricted);

// Scrolls what is below it inside the clipping panel on its own object. A drag moves the object
// (the content comes along) and shifts the panel's clipping rectangle back by as much, so the
// visible window stays where it is on screen. Released, the content glides on with the drag's
// speed and slows down; past an end it springs back until the content meets the window's edge
// again (content smaller than the window rests at its top, or its left). While dragged past an end
// it follows the finger at half speed.
// Drags reach it through the touch camera on its own collider, or through UIDragScrollView on the
// items below it. Time is unscaled: the list still scrolls while the game is paused.
class UIScrollView : public Script {
    DINO_COMPONENT(UIScrollView)
  public:
    UIScrollMovement movement = UIScrollMovement::Vertical;
    bool canScroll = true;            // false: drags are ignored (a list that fits)
    bool restrictWithinPanel = true;  // spring back at the ends
    float momentumDamping = 6;        // per second: the glide's speed falls by e every 1/6 s
    float springStrength = 13;        // per second: how fast an overshoot closes

    // The panel that clips the content (on this object); null when there is none.
    UIPanel* panel() const;
    // The box around every widget below this object, in the panel's local units; empty (zero
    // size at the origin) when there is none.
    Rect contentBounds() const;
    // How far the content must move (in the panel's local units) to be back within the window.
    Vector2 ConstrainOffset() const;
    // Moves the content by a delta in the panel's local units.
    void MoveRelative(Vector2 delta);

    Vector2 velocity() const { return velocity_; }  // panel units per second
    bool isDragging() const { return dragging_; }
    // Gliding or springing back.
    bool isMoving() const;

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 screenDelta) override;
    void OnDragEnd() override;

  protected:
    void Update() override;

  private:
    Vector2 Constrain(Vector2 d) const;  // drops the axis the movement does not allow
    Vector2 ScreenToPanel(Vector2 screenDelta) const;

    Vector2 velocity_;
    Vector2 frameDrag_;
    bool dragging_ = false;
};

}  // namespace dino
