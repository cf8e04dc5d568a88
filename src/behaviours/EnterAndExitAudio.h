#pragma once
#include <initializer_list>

#include "platform/object/Script.h"

namespace dino {

class AudioSource;

// Sound cues called by name from animation events at key frames (load animation objects, the logo,
// the entry animations). Stateless: each method plays fixed clips through MgrAudio. The method names
// and their parameters are the contract with the animation assets; keep them exactly. A "one of" cue
// draws an integer over its clips, in the order listed.
class EnterAndExitAudio : public Script {
    DINO_COMPONENT(EnterAndExitAudio)
  public:
    void Logo1();
    void Logo2();
    void EnterAndFallDown();
    void ExitAndFallDown();
    void Enter();
    void Land();
    void FallDown();
    void Smile();
    void Inflatable();
    void Frustrated();
    void EatFruit();
    void MusselsClose();
    void MusselsClamp();
    void PlayerDisappointed();
    void Take();
    void Place();
    void EatCottonCandy();
    void LickingLips();
    void BubbleBorn();
    void BubbleBurst();
    void CrocodileCall();
    void SandFog();
    void SandStars();
    void SandStarsAfterSmile();
    void EggRupture();
    void WithMumIntimacy();
    void DragonMatherCall();
    void DragonMatherIntimacy();
    void JumpDownTree();
    void HelpDragonCall();
    void HelpDragonStandCall();
    void PushStone();
    void PlayerIdle_WagTail();
    void PressRod();
    void Printing();
    void PrintOutOfProduct();
    void EatFood();
    void EatFoodAfterBurp();
    void Rockets();
    void SpaceCraft();
    void SeesawUp();
    void SeesawDown();
    void SeesawCall();
    void SkunkFart();
    void PlayerFaint();
    void FaintCall();
    void PlayerBumpTree();
    void FruitDropDown();
    void PlayerEatFruit();
    void PlayerPlaySoil();
    void SlingMud();
    void PlayerJumpStake();
    void TyrannosauruSleep();
    void TyrannosauruHowl();
    void PlayerFrightened();
    void SunShadeOpen();
    void SunShadeClose();
    void Bask_loop();
    void WithSeaMosterPlay();
    void BitFace();
    void AnkylosaurusDown();
    void AnkylosaurusDownCall();
    void AnkylosaurusCall();
    void PushWoodPile();
    void AgainPushWoodPile();
    void PushWoodPileCall();
    void PushWoodPile_aha();
    void BarBeuceEatFood();
    void BarBeuceEatAfterHappy();
    void BarBeuceDragonHappy();
    void EatMushroom();
    void EatMushroomFaint();
    void EatMushroomFaintCall();
    void MouseUp();
    void MouseDown();
    void WithMousePlayCall();
    void FlowersCataclastic();
    void PlayerInCaveRotate();
    void PlayerBrake();
    void Logo_BlickEye(int n);
    void TryingToPull(int n);
    void TrampolineJump(int n);

  private:
    // Play: tracked, one copy per clip name. Overlap: untracked copies that may overlap.
    static AudioSource* Play(const char* clip);
    static AudioSource* Overlap(const char* clip);
    static const char* OneOf(std::initializer_list<const char*> clips);
};

}  // namespace dino
