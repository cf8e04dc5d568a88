#pragma once
#include <memory>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Collider2D;
class Template;
class TweenScale;
class Transform;

// The dinosaur lunges at two mice that pop up from their holes in turn. The prop has a side on
// either hand, each with its own hint, start area, start point and end point. A tap on a side's hint
// (or a drop onto it) walks the dinosaur to that side's start point, facing the mice; two mouse
// figures are made in the holes, the near one pops up, "lungingmouse_load" pounces at it as it
// ducks, then at the far one as it pops up and ducks too; the dinosaur lands at that side's end
// point, beyond the far hole, facing on.
//
// The load object is made under the side's start point at local scale 1 on both sides: its double is
// drawn for the left side (facing right, the near hole ahead), so the right start point is mirrored
// in the scene (local scale x -1) and the same pounce plays toward the west.
class Player_Mouse : public HintInteraction {
    DINO_COMPONENT(Player_Mouse)
  public:
    enum class DirType { Left = 0, Right = 1 };

    // From standing on the start point: the first mouse pops up, the double pounces, the second mouse
    // pops up, and the dinosaur is shown again (scaled seconds, each from the step before).
    static constexpr float kFirstMouseDelay = 0.2f;
    static constexpr float kLungeDelay = 0.4f;
    static constexpr float kSecondMouseDelay = 1.2f;
    static constexpr float kLandDelay = 2;
    static constexpr float kCameraSeconds = 2.2f;  // the glide to the end point while it pounces

    Required<std::shared_ptr<Template>> _MousePrefab;  // one mouse figure, its animator with "Mouse"
    Required<Ref<SceneObject>> _LoadPlayerParentLeft, _LoadPlayerParentRight;  // start points, load parents
    Required<Ref<SceneObject>> _ButtonLeft, _ButtonRight;                      // the two hints
    Required<Ref<SceneObject>> _TriggerLeft, _TriggerRight;                    // their start areas
    Required<Ref<Transform>> _LoadMouseLeftParent, _LoadMouseRightParent;      // the holes the mice pop from
    Required<Ref<Transform>> _EndPosLeft, _EndPosRight;  // where it lands after each side's play

    Ref<Collider2D> m_ButtonLeftCo, m_ButtonRightCo;        // the hints' colliders, off at start
    Ref<TweenScale> m_ButtonLeftScale, m_ButtonRightScale;  // and their pulses
    Ref<SceneObject> m_LoadMouseLeft, m_LoadMouseRight;
    Ref<Animator> m_LoadMouseLeftAni, m_LoadMouseRightAni;
    Ref<SceneObject> m_LoadLungingMouse;
    Ref<Animator> m_LoadLungingMouseAni;
    DirType m_Dir = DirType::Left;

    void OnClickLeftButtonEvent();
    void OnClickRightButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    void OnClickButtonEvent(DirType dir);
    Co IE_WalkToMouse(DirType dir);
    Co IE_CreatLungingMouse();
    void CreateMice(float facing);
    void DestroyMice();
    void OnPlayEnded() override;

    // The side table: where the play of m_Dir stands, lands and which way it faces.
    SceneObject& StartPoint() const;
    const Transform& EndPoint() const;
    float Facing() const;
    Animator* FirstMouse() const;
    Animator* SecondMouse() const;
};

DINO_ENUM(Player_Mouse::DirType, Left, Right);

}  // namespace dino
