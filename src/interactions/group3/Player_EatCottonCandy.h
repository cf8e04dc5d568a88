#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Transform;

// The cotton candy stall. A tap on the hint (or a drop onto it) walks the dinosaur to the nearer of
// _LeftTr (facing right) and _RightTr (facing left; equally near: this one). There the stall drawn in
// the scene, _EatCottonCandy, makes way for "eatcottoncandy_load", which plays the whole visit by
// itself: its clip calls EatCandyEvent at chosen frames to spin a candy, show the double eating it,
// drop the rest and give the dinosaur back (EndVisit). The camera stays put.
class Player_EatCottonCandy : public HintInteraction {
    DINO_COMPONENT(Player_EatCottonCandy)
  public:
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Tigger;          // the start area
    Required<Ref<SceneObject>> _EatCottonCandy;  // the stall as drawn, hidden while the load plays
    Required<Ref<Transform>> _LeftTr;
    Required<Ref<Transform>> _RightTr;

    Ref<Animator> m_EatCandyAni;  // the load object's
    bool m_Left = false;          // the side being walked to
    bool m_Right = false;

    void OnClickButtonEvent();
    // The load object's last call: the stall back, control back, the load object released.
    void EndVisit();
    // The load object of the visit under way (null between visits).
    SceneObject* candyLoad() const { return m_Load.get(); }

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    Co IE_EatCottonCandy();

    Ref<SceneObject> m_Load;
    bool m_Visiting = false;  // from the start of a visit until control is back
};

}  // namespace dino
