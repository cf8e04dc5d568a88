#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The giant flower, eaten in three bites. A tap on the hint (or a drop onto it) walks the dinosaur to
// the nearer of the two start points (equally near: the right one) and "playereatflowers_load" is made
// under that side's parent: its double bites the flower while the dinosaur is hidden, the camera looks
// up the stalk to the bloom and comes back down with a falling petal. 0.3 s into the bite the flower
// shown is swapped for its next stage: the first bite's stage depends on the side (_Flowers[0] from the
// left, [1] from the right), the second and third are [2] and [3] from either side. After the third the
// hint is put away; once _Visible has left every camera's view the flower stands whole again.
//
// The right parent is mirrored in the room, so the load object, drawn for the left side, bites from
// there too.
class Player_EatFlowers : public HintInteraction {
    DINO_COMPONENT(Player_EatFlowers)
  public:
    static constexpr int kBites = 3;           // bites until the flower is eaten
    static constexpr int kStages = 4;          // _Flowers: left first, right first, second, third
    static constexpr float kLoadDelay = 0.2f;  // standing on the start point to asking for the load
    // From the load object's arrival (5.1 s in all): the bite, the look up the stalk (and its glide),
    // the look back down (and its glide), the dinosaur back, the child has it again.
    static constexpr float kBiteSeconds = 0.3f;
    static constexpr float kLookUpDelay = 1.6f;
    static constexpr float kLookUpSeconds = 1.5f;
    static constexpr float kLookDownDelay = 2;
    static constexpr float kLookDownSeconds = 1.1f;
    static constexpr float kBackDelay = 1;
    static constexpr float kControlDelay = 0.2f;
    static constexpr float kStalkHeight = 7;  // how far above the start point the camera looks

    Required<Ref<SceneObject>> _LeftPos;   // start point left of the flower (faces right)...
    Required<Ref<SceneObject>> _RightPos;  // ...and right of it (faces left)
    Required<Ref<SceneObject>> _EatFlowerLeftParent;
    Required<Ref<SceneObject>> _EatFlowerRightParent;
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;               // the start area
    Required<Ref<SceneObject>> _Flower;                // the whole flower
    Required<Ref<SceneObject>> _Visible;               // out of view while eaten: the flower grows back
    Required<std::vector<Ref<SceneObject>>> _Flowers;  // the bitten stages, kept inactive

    Ref<SceneObject> m_LoadEatFlower;
    Ref<Animator> m_LoadEatFlowerAni;
    Ref<SceneObject> m_CurrentFlower;  // the stage copy shown now
    Ref<SceneObject> m_Flower;         // the stage copy being replaced
    int m_EatNumber = 0;               // bites taken
    bool m_Left = false;               // the side being walked to
    bool m_Right = false;

    void OnClickButtonEvent();
    // One bite: the flower shown becomes its next stage (nothing more after the third).
    void EatFlowers(bool left);

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    void Regrow();
    // Copies stage `index` under this object at `at` (world); null, with a warning, when unset.
    SceneObject* CopyStage(int index, Vector3 at);
    // The camera's aim that frames `at` as the follow would.
    Vector3 ViewOf(Vector3 at) const;

    Co IE_EatFlowers();
    Co IE_Delaty(bool left);

    bool m_Playing = false;  // from the start to giving control back
};

}  // namespace dino
