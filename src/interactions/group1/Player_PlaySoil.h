#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The dinosaur digs and rolls in a mud patch. The whole prop (this object, with the start and end
// points under it) mirrors itself toward the side the dinosaur comes from, so the start point and
// the play always face it: laid out for a dinosaur from the right, mirrored for one from the left.
// The start area is the trigger on this object. "playsoil_load" fades in under _PlaySoilParent and
// plays "PlaySoil" at half speed for 6 s while the camera drifts to the end point; the dinosaur is
// shown at _EndPos and the load object fades out. The prop keeps its mirroring afterwards.
class Player_PlaySoil : public HintInteraction {
    DINO_COMPONENT(Player_PlaySoil)
  public:
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _PlaySoilParent;  // the load object is made under it
    Required<Ref<SceneObject>> _StartPos;        // children of this object: they mirror with it
    Required<Ref<SceneObject>> _EndPos;
    Ref<SceneObject> _LoadPlaySoil;

    void OnClickButtonEvent();

    bool m_Left = false;  // the dinosaur came from the left: the prop is mirrored, it faces right
    float X = 0, Y = 0;   // where the camera drifts to: the end point inside the follow bounds

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlaySoil();
    float Facing() const { return m_Left ? kFaceRight : kFaceLeft; }

    Ref<Animator> m_PlaySoilAniLoad;
};

}  // namespace dino
