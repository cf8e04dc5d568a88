#pragma once
#include "behaviours/DragObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

enum class Side { Center, Left, Right };
DINO_ENUM(Side, Center, Left, Right);

// A drag object for a large piece (a backdrop wider or taller than the view): it follows the
// finger but its position stays in a rectangle around the piece's centre, so that the visible part
// never runs off the piece. Along an axis where the piece (_MoveRange) is smaller than the main
// camera's view it cannot move at all; otherwise it moves by half the difference to each side. A
// piece wider than the view can start pushed to one side (_Side), once, at its first enabling.
// The ranges are computed whenever the script is enabled, from the view as it is then.
// Without an authored _CenterPos (left at 0, 0, 0) the centre is the object's position plus
// _FixCenter when it is first enabled: a template placed anywhere keeps its piece where it stands.
class DragRangeObject : public DragObject {
    DINO_COMPONENT(DragRangeObject)
  public:
    Side _Side = Side::Center;
    Vector2 _MoveRange;    // width and height of the piece (world units)
    Vector2 _FixCenter;    // offset of the piece's centre from the object's position
    Vector3 _CenterPos;    // world centre of the piece; (0, 0, 0): not authored, see above
    Vector2 m_XMoveRange;  // allowed x of the object's position: min, max
    Vector2 m_YMoveRange;  // allowed y: min, max
    Vector3 m_Pos;         // the object's world position, kept up to date while dragging
    Vector3 m_RePos;       // the object's local position at the last Init, for RePos

    void Init();
    // Puts the object back at its local position of the last Init.
    void RePos();

  protected:
    void OnEnable() override { Init(); }
    void MoveBy(Vector3 offset) override;

  private:
    Vector2 ViewSize() const;
    void ShiftToSide(float excess);

    bool centreTaken_ = false;
    bool sideShifted_ = false;
};

}  // namespace dino
