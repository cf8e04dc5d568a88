#pragma once
#include <cstdint>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The dinosaur plays with the big ankylosaurus on the plateau. A tap on the hint (or a drop onto it)
// walks it first to _EndTr, then east to _StartTr beside the ankylosaurus, the camera gliding to
// _CameraTr; there the dinosaur and the scene's ankylosaurus are hidden while "ankylosaurus_load"
// lies down and "playerplay_load" climbs onto its back and slides down. The dinosaur is shown again
// at _EndTr and the child has it back.
//
// While nobody plays with it, the scene's ankylosaurus idles (a blink and a tail wag, or a look
// round) every 4 to 6 s, but only while _Visible is on screen and the dinosaur is not locked.
//
// Scene data: _StartTr must lie east of _EndTr (the second walk only goes east); a room laid out
// the other way round gives the dinosaur back at once instead of walking it off.
class Player_Ankylosaurus : public HintInteraction {
    DINO_COMPONENT(Player_Ankylosaurus)
  public:
    // From the play's start (both doubles playing) to the camera turning back, and from there to
    // the dinosaur standing at _EndTr again (scaled seconds).
    static constexpr float kPlaySeconds = 2.2f;
    static constexpr float kReturnSeconds = 0.7f;
    static constexpr float kCameraInSeconds = 1.2f;  // the glide to _CameraTr during the second walk
    static constexpr float kCameraZ = -12;
    static constexpr float kIdleMin = 4, kIdleMax = 6;
    static constexpr int kWalkLayer = 30;  // the dinosaur's sorting order from the second walk on
    static constexpr int kStandLayer = 50;

    Required<Ref<SceneObject>> _Button;              // the hint
    Required<Ref<SceneObject>> _Trigger;             // the start area
    Required<Ref<SceneObject>> _AnkylosaurusScene;   // the scene's ankylosaurus, with its idle animator
    Required<Ref<SceneObject>> _AnkylosaurusParent;  // "ankylosaurus_load" is made under it
    Required<Ref<SceneObject>> _PlayerPlayParent;    // "playerplay_load" is made under it
    Required<Ref<SceneObject>> _Visible;             // a renderer: on screen, the idles may play
    Required<Ref<SceneObject>> _StartTr;             // where the play happens (reached second)
    Required<Ref<SceneObject>> _EndTr;               // reached first; where the dinosaur ends
    Required<Ref<SceneObject>> _CameraTr;            // the camera's target during the play

    Ref<Animator> m_SceneAnkylosaurusAni;
    Ref<SceneObject> m_LoadAnkylosaurus;
    Ref<Animator> m_LoadAnkylosaurusAni;
    Ref<SceneObject> m_LoadPlayerPlay;
    Ref<Animator> m_LoadPlayerPlayAni;
    int32_t m_State = 0;  // 1 from the second walk until the camera turns back, else 0
    bool m_Stop = false;  // on the second walk
    bool m_Visible = false;

    void OnClickButtonEvent();
    // One firing of the idle timer: `pick` is 1 or 2.
    void RandomIdle(int pick);

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlayAnkylosaurus();
    Task<bool> IE_WalkToAnkylosaurus();
    Co IE_UnloadAni();
    void OnPlayEnded() override;
};

}  // namespace dino
