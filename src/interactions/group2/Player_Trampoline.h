#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class ChangeSpriterLayer;

// The dinosaur bounces on the trampoline, from whichever side it is nearer (a tie goes right). A
// tap on the hint (or a drop onto it) walks it to that side's start point; then the dinosaur and
// the scene's trampoline are hidden while "loadtrampoline_left" or "loadtrampoline_right" plays the
// bounce, the camera following the double up and down. The dinosaur comes back at that side's end
// point and the child has it again.
//
// Both load templates are drawn for a double that comes from the right; the left one is mirrored
// (local scale x -1) when it is made. Their ChangeSpriterLayer's _Player is the double.
class Player_Trampoline : public HintInteraction {
    DINO_COMPONENT(Player_Trampoline)
  public:
    // How long each side's bounce plays before the dinosaur is shown again (scaled seconds from the
    // load object's arrival); the clips land their doubles on the end points by then.
    static constexpr float kLeftSeconds = 2.9f;
    static constexpr float kRightSeconds = 3.6f;
    static constexpr float kLoadDelay = 0.2f;  // from standing on the start point to asking for the load

    Required<Ref<SceneObject>> _Button;      // the hint
    Required<Ref<SceneObject>> _Trigger;     // the start area: the feet in it show the hint
    Required<Ref<SceneObject>> _Trampoline;  // the scene's mat, hidden while the double bounces
    Required<Ref<SceneObject>> _StartPosLeft, _StartPosRight;  // where it stands to bounce from each side
    Required<Ref<SceneObject>> _EndPosLeft, _EndPosRight;      // where it is shown after each side's bounce

    Ref<CameraFollow> m_CamraFollow;  // the main camera's follow (the kit's m_CameraFollow)
    Ref<SceneObject> m_LoadTrampoline;
    Ref<Animator> m_LoadTrampolineAni;
    Ref<ChangeSpriterLayer> m_LoadChangeSpriter;
    bool m_Left = false;  // the walk heads for the left start point
    bool m_Right = false;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_WalkToTrampoline();
    Co IE_CreatTrampolineAni(bool left);
    Co IE_UnloadTrampolineAni(bool left);
    void OnPlayEnded() override;
};

}  // namespace dino
