#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The sand pile. A tap on the hint (or a drop onto it) walks the dinosaur to the nearer of the two
// start points (equally near: the right one); "playsand_load" is made under that point and its double
// digs the pile away and shapes a sand figure in its place, one of the first three _Sands in turn
// (0, 1, 2, 0, ...). The camera looks 3 units past the start point, towards the pile, meanwhile.
//
// The start points are also the parents of the load object and of the figure: the right one is
// mirrored in the room, so both, drawn for the left side, face the pile from there too. The play runs
// once: the hint and the pile come back, and the figure is cleared away, only when _VisibleGo has left
// every camera's view (never during a play).
class Player_PlaySand : public HintInteraction {
    DINO_COMPONENT(Player_PlaySand)
  public:
    static constexpr int kDesigns = 3;         // the first three _Sands are built in turn
    static constexpr float kLoadDelay = 0.2f;  // standing on the start point to asking for the load
    static constexpr float kLookAhead = 3;     // how far past the start point the camera looks
    static constexpr float kGlideSeconds = 0.5f;
    // From the load object's arrival: the pile is dug away, the figure stands, the dinosaur is back,
    // the child has it again (5.5 s in all).
    static constexpr float kPileSeconds = 0.9f;
    static constexpr float kFigureSeconds = 0.6f;
    static constexpr float kShapeSeconds = 3.5f;
    static constexpr float kSettleSeconds = 0.5f;

    Required<Ref<SceneObject>> _PlayerLeftParent;   // start point left of the pile (faces right)...
    Required<Ref<SceneObject>> _PlayerRightParent;  // ...and right of it (mirrored: faces left)
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;             // the start area
    Required<Ref<SceneObject>> _Sand;                // the untouched pile
    Required<Ref<SceneObject>> _VisibleGo;           // out of view: the pile, its hint and no figure again
    Required<std::vector<Ref<SceneObject>>> _Sands;  // the figure designs, kept inactive

    Ref<SceneObject> m_LoadPlaySand;
    Ref<Animator> m_LoadPlayerSandAni;
    Ref<SceneObject> m_Sand;  // the figure built last
    int m_SandIndex = 0;      // which design comes next
    bool m_Open = false;      // the walk to a start point runs
    bool m_Left = false;      // the side being walked to
    bool m_Right = false;

    void OnClickButtonEvent();
    // Builds the next design at that side's start point, standing on the pile's place.
    void InitNewSand(bool left);

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    void ResetSand();
    // The camera's aim that frames `at` as the follow would.
    Vector3 ViewOf(Vector3 at) const;

    Co IE_PlaySand();
    Co IE_ArriveTargetPos(bool left);
    Co IE_Delaty(bool left);

    bool m_Playing = false;  // from the start to giving control back
};

}  // namespace dino
