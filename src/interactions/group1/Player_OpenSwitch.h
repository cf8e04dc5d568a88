#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class SpriteRenderer;

// What the printer made: a food is eaten, a toy is launched.
enum class PropType { Food, Toy };
DINO_ENUM(PropType, Food, Toy);

// The 3D printer. A tap on its hint (or a drop onto it) walks the dinosaur to the switch, and
// "openswitch_load" presses it while the printer's own animator plays "Player_OpenSwitch"; that
// clip calls the cues below, which make one of the five _Props at random, bring it out and give
// the child control back with the product standing beside the printer and a second hint over it.
// That hint walks the dinosaur to the product: a food is eaten by "player_eatfood_load", a toy
// takes off while the dinosaur watches, surprised. A product that leaves every camera's view
// goes away by itself; while one is out, the printer gives no hint.
//
// The script's own object is the printer's start area (a trigger collider) and carries its
// animator. The cues count only while a print runs, and each once a print: a clip that comes round
// again, or a state played a second time, changes nothing; a print whose clip ends without its
// cues gives the dinosaur back.
class Player_OpenSwitch : public HintInteraction {
    DINO_COMPONENT(Player_OpenSwitch)
  public:
    static constexpr int kPropCount = 5;
    static constexpr float kAnimSpeed = 0.7f;       // the printer, its load object and the products
    static constexpr float kPropTriggerRadius = 4;  // the circle trigger a product gets when placed

    // Scene references.
    Required<std::vector<Ref<SceneObject>>> _Props;            // ice cream, cake, cheese, spacecraft, rockets
    Required<std::vector<Ref<SpriteRenderer>>> _ScenePropSps;  // hidden while the load object prints
    Required<Ref<SceneObject>> _Button;                        // the printer's hint
    Required<Ref<SceneObject>> _EatButton;                     // the product's hint
    Required<Ref<SceneObject>> _Player3DPrintTr;               // where it stands to press the switch
    Required<Ref<SceneObject>> _PropTra;                       // where a product is placed
    Required<Ref<SceneObject>> _LeftTra;            // where it stands to eat, left of the product...
    Required<Ref<SceneObject>> _RightTra;           // ...and right of it
    Required<Ref<SceneObject>> _LoadEatFoodLeftTr;  // parents of the eating load object
    Required<Ref<SceneObject>> _LoadEatFoodRightTr;
    PropType _Type = PropType::Food;

    // Run-time state.
    Ref<SceneObject> _Load3DPrint;
    Ref<SceneObject> _LoadEatFood;
    int n = 0;                 // index of the product in _Props
    Ref<SceneObject> m_Prop;   // the product the printer is making
    Ref<SceneObject> m_EatGo;  // the product out beside the printer, or none
    Ref<Animator> m_Scene3DPrintAni;
    Ref<Animator> m_Load3DPrintAni;
    Ref<Animator> m_EatFoodAni;
    Ref<Collider2D> m_EatButtonCo;
    Ref<TweenScale> m_EatButtonScale;
    Vector3 m_LeftToyPos;   // where it watches a toy from, left of it...
    Vector3 m_RightToyPos;  // ...and right of it
    bool m_IsEat = false;   // walking to the product
    bool m_Left = false;    // which side of the product it goes to
    bool m_Right = false;
    bool m_Printing = false;     // a print runs: the cues count
    bool m_PlayRunning = false;  // a print or a play with the product has the dinosaur

    void OnClickButtonEvent();
    void OnClickEatButtonEvent();

    // The cues of the printer's clip, in its order.
    void RandomInitProp();
    void ChangeSprite();
    void InitNewPropAndDelete();
    void UnLoad3DPrintAni();
    void IE_DelatyDestroyProp();

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    enum Cue : unsigned { kRandomInit = 1, kChangeSprite = 2, kPlace = 4, kUnload = 8 };
    static constexpr size_t kPrintHint = 0;
    static constexpr size_t kEatHint = 1;

    void Init();
    bool PropsValid() const;
    bool TakeCue(Cue cue);
    void RefuseStart();
    void SortProp(SceneObject& prop) const;
    SceneObject& VisiblePart(SceneObject& prop) const;
    void WatchProp(SceneObject& prop);
    void OnPropUnseen(const Ref<SceneObject>& prop);
    void RemoveProp();
    void EndPrint(bool byCue);

    Co IE_Print();
    Co IE_GoToProp();
    Co IE_DelayDestroy(Ref<SceneObject> prop);
    Co IE_EatFood(bool fromLeft);
    Co IE_LaunchToy(float facing);

    unsigned m_CuesTaken = 0;
    SequenceHandle m_GoToProp;
};

}  // namespace dino
