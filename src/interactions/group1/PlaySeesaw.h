#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class SpriteRenderer;

// The dinosaur plays on the seesaw with the pachycephalosaurus. The camera glides to the far end
// while the seesaw's own animator and the load object "player_playseesaw_load" play
// "Player_PlaySeesaw" together at 0.8; the dinosaur and the scene's pachycephalosaurus are hidden
// meanwhile. The seesaw's clip decides when the thrown double has landed: it calls RestPlayerPos,
// which shows the dinosaur at _EndPos, and 0.1 s later control is back.
//
// Only the cue of a running play counts, and only once: a state played again or looping, or a
// cue after control is back, moves nothing. A play whose seesaw state ends (or is taken over)
// without the cue gives up, with the dinosaur shown at _EndPos.
class PlaySeesaw : public HintInteraction {
    DINO_COMPONENT(PlaySeesaw)
  public:
    static constexpr float kPlaySpeed = 0.8f;      // both animators
    static constexpr float kCameraSeconds = 2.0f;  // the glide to the far end

    Required<Ref<SceneObject>> _StartPos;  // where the dinosaur stands to play; its trigger is the start area
    Required<Ref<SceneObject>> _EndPos;    // beyond the far end, where the double lands
    Required<Ref<SceneObject>> _Button;
    // The scene's pachycephalosaurus (its body; the head is a child): hidden, with its object, while
    // the load object's stands in for it.
    Required<Ref<SpriteRenderer>> _PachycephalosaurSp;
    Ref<SceneObject> _LoadPlaySeesaw;

    void OnClickButtonEvent();
    // The seesaw's clip: the double has landed at the far end.
    void RestPlayerPos();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlaySeesaw();
    // The own state is over without the cue: ended, taken over, or the animator gone.
    bool SeesawStopped() const;
    void OnPlayEnded() override;

    Ref<Animator> m_ScenePlaySeesawAni;
    Ref<Animator> m_LoadPlaySeesawAni;
    bool m_CueDue = false;   // the running play waits for RestPlayerPos
    bool m_CueCame = false;  // ... and it came
};

}  // namespace dino
