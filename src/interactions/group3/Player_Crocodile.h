#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The dinosaur is startled by the friendly crocodile lying on the land. A tap on the hint (or a drop
// onto it) walks it to _StartPos facing east, where "player_crocodile_load" is made under this object:
// the double trots toward the crocodile (the walking sound), the crocodile's jaws spring open, the
// double cries out and hops back to _StartPos, while the scene's crocodile and the dinosaur are hidden
// and the camera looks 6.6 east of the start point. The dinosaur stands where it started, facing east.
//
// This object carries the crocodile's animator, which animates the parts of _Crocodile (a child): the
// crocodile idles every 1 to 3 s while it lies still, and only while it is on screen.
class Player_Crocodile : public HintInteraction {
    DINO_COMPONENT(Player_Crocodile)
  public:
    enum class CrocodileState { Idle = 0, Surprised = 1 };

    // Scaled seconds from the load object's arrival: the cry, the dinosaur back, control back.
    static constexpr float kSurpriseDelay = 0.5f;
    static constexpr float kBackDelay = 1.6f;
    static constexpr float kControlDelay = 0.4f;
    static constexpr float kCameraOut = 6.6f;  // the camera looks this far east of the start point
    static constexpr float kIdleMin = 1, kIdleMax = 3;

    Required<Ref<SceneObject>> _Crocodile;  // the scene's crocodile, with a renderer
    Required<Ref<SceneObject>> _Button;     // the hint
    Required<Ref<SceneObject>> _StartPos;   // where the dinosaur stands, and stands again afterwards
    Required<Ref<SceneObject>> _Trigger;    // the start area

    CrocodileState m_State = CrocodileState::Idle;
    Ref<Animator> m_PlayerCrocodileAni;  // this object's: the crocodile's own states
    Ref<SceneObject> m_LoadPlayer;
    Ref<Animator> m_LoadPlayerAni;

    void OnClickButtonEvent();
    // One firing of the idle timer.
    void RandomIdle();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlayCrocodile();
    Co IE_Delaty();
    void OnPlayEnded() override;
    Vector3 FollowView(float east) const;
};

DINO_ENUM(Player_Crocodile::CrocodileState, Idle, Surprised);

}  // namespace dino
