#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Monster;

// The dinosaur plays with the sea monster. A tap on the hint (or a drop onto it) walks the dinosaur
// to its spot on the shore; the monster leaves its patrol and swims to its meeting spot, and there
// both are replaced by load objects: "seamonster_load" rises out of the sea while
// "player_seamonster_load" hops on its head. The monster patrols again first, then the dinosaur is
// shown where it stood and the child has it back.
//
// The dinosaur's load object is asked for first and waited for before the monster is called, so
// both have arrived (from a bundle too) before either state plays. The bridge next to the shore
// (RotateBridge) clears m_isTrigger while it is open: the hint then stays hidden.
class Player_SeaMonster : public HintInteraction {
    DINO_COMPONENT(Player_SeaMonster)
  public:
    static constexpr float kSwimSpeed = 6;  // the monster heading for its meeting spot, units per second
    static constexpr float kCameraSeconds = 0.5f;

    Required<Ref<SceneObject>> _Button;            // the hint
    Required<Ref<SceneObject>> _Trigger;           // the start area
    Required<Ref<SceneObject>> _SeaMonsterParent;  // where the monster's load object is made
    Required<Ref<SceneObject>> _PlayerParent;      // where the dinosaur's load object is made
    Required<Ref<Monster>> _Monster;               // the patrol
    Required<Ref<Transform>> _SeaMonsterStartTr;   // the monster's meeting spot, on its patrol line
    Required<Ref<Transform>> _PlayerStartTr;       // the dinosaur's spot, at standing height
    Required<Ref<Transform>> _CameraTr;            // where the camera looks during the play

    Ref<SceneObject> m_LoadPlayer;
    Ref<Animator> m_LoadPlayerAni;
    Ref<SceneObject> m_LoadSeaMonster;
    Ref<Animator> m_LoadSeaMonsterAni;
    bool m_SeaMove = false;   // the monster is heading for its meeting spot
    bool m_isTrigger = true;  // the hint may be shown (cleared while the bridge is open)

    void OnClickButtonEvent();
    // The hint tappable (collider and pulse) or not, its alpha tweened to m_alpha over 0.2 s.
    void ButtonHideAndShow(bool Show, float m_alpha);

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_SeaMonster();
    // Calls the monster to its meeting spot; false after giving up (it could not get there).
    Task<bool> SeaMonsterEvent();
    Co IE_UnloadAni();
    void OnPlayEnded() override;
};

}  // namespace dino
