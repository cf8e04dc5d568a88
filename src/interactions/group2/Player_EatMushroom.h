#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class SpriteRenderer;

// The dinosaur eats the little mushroom beside the path and faints from it, comically. A tap on the
// hint (or a drop onto it) walks it to the nearer of the two eating spots, left or right of the
// mushroom (equally near: the right one), where "player_eatmushroom_load" is made: the double bites,
// chews, goes dizzy, keels over and gets up again while the mushroom plays its eaten state from that
// side. The dinosaur stands where it arrived, facing the mushroom's stub; the camera stays put.
//
// The mushroom (and its hint) grows back only once _Visible has left every camera's view, so the
// child never sees it jump back. The eating spots are also the load object's parents: the right one
// is mirrored in the room, so the double, drawn facing right, faces the mushroom from there too.
class Player_EatMushroom : public HintInteraction {
    DINO_COMPONENT(Player_EatMushroom)
  public:
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;          // the start area
    Required<Ref<SpriteRenderer>> _Visible;       // out of view: the mushroom grows back
    Required<Ref<SceneObject>> _LoadParentLeft;   // eating spot left of the mushroom (faces right)...
    Required<Ref<SceneObject>> _LoadParentRight;  // ...and right of it (faces left)
    Required<Ref<Animator>> _SmallMushroomAni;    // the mushroom's own states

    Ref<SceneObject> m_LoadEatMushroom;
    Ref<Animator> m_LoadEatMushroomAni;
    bool m_Left = false;  // the side being walked to
    bool m_Right = false;

    // Seconds from the double's start to the mushroom's eaten state, and from there to the end.
    static constexpr float kBiteDelay = 0.5f;
    static constexpr float kEatSeconds = 4.1f;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    void Regrow();
    Co IE_EatMushroom();
    Co IE_CreatAni(bool left);

    bool m_Eating = false;  // a play runs, from the start to giving control back
};

}  // namespace dino
