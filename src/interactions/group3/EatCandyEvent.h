#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Player_Controller;
class Player_EatCottonCandy;
class Transform;

// On the cotton candy load object ("eatcottoncandy_load"), made under the stall: what its clips call
// at chosen frames. CreatCandy spins a candy of a kind drawn at random on _CandyTr,
// CreatEatCandyAni shows the eating double on that side and hides the dinosaur, CandyDown lets the
// rest of the candy drop and fade, RestPlayerState shows the dinosaur and ends the visit.
class EatCandyEvent : public Script {
    DINO_COMPONENT(EatCandyEvent)
  public:
    Required<std::vector<Ref<SceneObject>>> _Candys;  // the three kinds, in the order they are drawn
    Required<Ref<SceneObject>> _EatCottonCandyLeftParent;
    Required<Ref<SceneObject>> _EatCottonCandyRightParent;
    Required<Ref<SceneObject>> _PlayerEat;  // the eating double, copied for each visit
    Required<Ref<Transform>> _CandyTr;      // holds the candy while it is spun and eaten

    Ref<SceneObject> m_Player;
    Ref<Player_Controller> m_PlayerControl;
    Ref<Player_EatCottonCandy> m_PlayerEatCottonCandy;
    Ref<SceneObject> m_Candy;
    Ref<Animator> m_CandyAni;
    Ref<Animator> m_PlayerEatAni;
    int m = 0;  // the kind drawn, 1 to 3

    static constexpr int kCandyKinds = 3;
    // Seconds from the eating double's start to hiding the dinosaur, and on to the candy's bites.
    static constexpr float kHideDelay = 0.2f;
    static constexpr float kBiteDelay = 0.2f;

    void CreatCandy(int n);        // n: the candy's width scale, negative mirrors it
    void CreatEatCandyAni(int k);  // 0: the left side, 1: the right, anything else nothing
    void CandyDown();
    void RestPlayerState();

  protected:
    void Start() override;

  private:
    Co IE_EatAni();
    Co IE_CandyHide(Ref<SceneObject> candy);
    Co IE_Rest();
};

}  // namespace dino
