#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/object/Ref.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Transform;

// The crying stegosaurus: a stone lies on its tail. A tap on the hint (or a drop onto it) walks the
// dinosaur to _LeftTra, where "playerbow_load" bows to the stegosaurus while "dragon_load" stands in
// for it ("Stegosaurus": it looks up and sniffles); then the dinosaur walks on by itself to
// _PushStartTra and "playerpush_load" pushes the stone off the tail. The stone is shown in its new
// place (_Stone[1]), the dinosaur at _PushEndTra, and "dragon_load" stands the stegosaurus up
// ("Stegosaurus_Stand"); the child has control again 0.8 s into the stand, and the scene's
// stegosaurus takes over in "Stegosaurus_Idle" 2 s after that.
//
// Once the stegosaurus and the moved stone are both out of every camera's view (the stegosaurus
// leaving last), the scene goes back to the crying stegosaurus and the stone in its first place,
// and the hint can be taken again. The script's own object is the start area (a trigger collider);
// the hint shows only while the stone is in its first place and the child has control.
class Player_HelpDragon : public HintInteraction {
    DINO_COMPONENT(Player_HelpDragon)
  public:
    // Scene references.
    Required<std::vector<Ref<SceneObject>>>
        _Stone;  // [0] in its first place, [1] after the push; each a renderer
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _SceneDragon;  // its animator plays "Stegosaurus_Tears" and "Stegosaurus_Idle"
    Required<Ref<SceneObject>> _PlayerBow;    // parent of the bow's load object
    Required<Ref<SceneObject>> _PlayerPush;   // parent of the push's load object
    Required<Ref<Transform>> _LeftTra;        // where the dinosaur bows, facing right
    Required<Ref<Transform>> _PushStartTra;   // where the push begins, facing right
    Required<Ref<Transform>> _PushEndTra;     // where the dinosaur stands after the push

    // Run-time state.
    Ref<SceneObject> _LoadDragon;
    Ref<SceneObject> _LoadPlayerBow;
    Ref<SceneObject> _LoadPlayerPush;
    Ref<Animator> m_LoadDragonAni;
    Ref<Animator> m_LoadPlayerBowAni;
    Ref<Animator> m_LoadPlayerPushAni;
    Ref<Animator> m_SceneDragonAni;
    bool m_PlayerBowOpen = false;    // walking to the bow point
    bool m_PlayerPushOpen = false;   // walking to the push point
    bool m_StegosaurusRest = false;  // the stegosaurus is out of every camera's view
    bool m_StoneRest = false;        // so is the moved stone
    float X = 0;                     // camera target of the latest LimitCamera
    float Y = 0;

    void OnClickButtonEvent();
    // Back to the crying stegosaurus with the stone on its tail; the hint can be taken again.
    void Rest();

  protected:
    void Start() override { Init(); }

  private:
    void Init();
    void WatchVisibility();
    void OnStegosaurusSeen(bool seen);
    void OnStoneSeen(bool seen);
    // The load object takes the scene stegosaurus's place: same spot and facing, the scene one hidden.
    void StandInForSceneDragon(SceneObject& load);
    bool SetUp() const;
    bool StoneMoved() const;

    Co IE_HelpDragon();
};

}  // namespace dino
