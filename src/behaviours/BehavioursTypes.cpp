// Registers the shared scene behaviours for scenes, templates and animation events.
#include "behaviours/AE_Audio.h"
#include "behaviours/AnimatorPlayAndStop.h"
#include "behaviours/ApplyCustomShader.h"
#include "behaviours/AutoAnimatorEnable.h"
#include "behaviours/ChangeSpriterLayer.h"
#include "behaviours/CloudSmartMove.h"
#include "behaviours/EnterAndExitAudio.h"
#include "behaviours/VisibleEvent.h"
#include "behaviours/VisibleRange.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

// The relay's events are lists of code handlers: nothing to author.
DINO_REGISTER(VisibleEvent, Script) {}

// The string is the name that authored data uses and the pointer is the member behind it. They
// match throughout these blocks, but only the pointer is checked by the compiler: a typing error
// in the string still builds and leaves authored data pointing at a name that is not there. Start
// assigns m_Animator anew, so an authored value lasts only until then.
DINO_REGISTER(AnimatorPlayAndStop, Script) {
    t.Field("m_Animator", &AnimatorPlayAndStop::m_Animator);
}

// The two visibility callbacks have no entry because they override virtual functions of Script and
// are not called by name.
DINO_REGISTER(AutoAnimatorEnable, Script) {
    t.Field("m_Animator", &AutoAnimatorEnable::m_Animator);
}

// The leading "_" and "m_" are part of the registered names. When a member is renamed in C++, keep
// the old string, or scenes that already use it lose their value.
DINO_REGISTER(VisibleRange, Script) {
    t.Field("_Target", &VisibleRange::_Target);
    t.Field("m_StartName", &VisibleRange::m_StartName);
}

// Settings with "_" and members with "m_" are registered alike, so authored data can give a
// starting value to either kind. A new member stays out of reach of scenes until it gets a line of
// its own here.
DINO_REGISTER(CloudSmartMove, Script) {
    t.Field("_MoveWidth", &CloudSmartMove::_MoveWidth);
    t.Field("_MinSpeed", &CloudSmartMove::_MinSpeed);
    t.Field("_MaxSpeed", &CloudSmartMove::_MaxSpeed);
    t.Field("m_Speed", &CloudSmartMove::m_Speed);
    t.Field("m_Transform", &CloudSmartMove::m_Transform);
    t.Field("m_Camera", &CloudSmartMove::m_Camera);
    t.Field("m_Y", &CloudSmartMove::m_Y);
    t.Field("m_HideFlag", &CloudSmartMove::m_HideFlag);
    t.Field("m_Sprite", &CloudSmartMove::m_Sprite);
}

// Every method listed takes one string, which the animation event supplies. Seen() is left out
// because it is the private test behind the gated cues, not a cue.
DINO_REGISTER(AE_Audio, Script) {
    t.Field("m_Sprite", &AE_Audio::m_Sprite);
    t.Method("AE_DefaultPlayAudio", &AE_Audio::AE_DefaultPlayAudio);
    t.Method("AE_DefaultMultPlayAudio", &AE_Audio::AE_DefaultMultPlayAudio);
    t.Method("AE_PlayAudio", &AE_Audio::AE_PlayAudio);
    t.Method("AE_MultPlayAudio", &AE_Audio::AE_MultPlayAudio);
    // Stopping goes by clip name, so the event must carry the same name as the cue that started
    // the sound.
    t.Method("AE_StopAudio", &AE_Audio::AE_StopAudio);
    t.Method("AE_PlayLoopAudio", &AE_Audio::AE_PlayLoopAudio);
    // The only cue here that reads its string as a list. A clip name with a space in it would be
    // split into two names, while the other cues pass the string on whole.
    t.Method("AE_PlayRandomAudio", &AE_Audio::AE_PlayRandomAudio);
}

// The two methods are separate entries, and nothing here ties one to the other: an event names the
// one it wants, and the order of the calls is up to whoever authors the events.
DINO_REGISTER(ChangeSpriterLayer, Script) {
    t.Field("_Player", &ChangeSpriterLayer::_Player);
    t.Method("TrampolineBefore", &ChangeSpriterLayer::TrampolineBefore);
    t.Method("TrampolineAfter", &ChangeSpriterLayer::TrampolineAfter);
}

// m_Materials has no entry since Start fills it from the renderer. m_Shaders has one, but Start
// clears it and refills it with the names the materials carry, so a list authored here does not
// choose the shaders.
DINO_REGISTER(ApplyCustomShader, Script) {
    t.Field("m_Shaders", &ApplyCustomShader::m_Shaders);
}

// Methods only: no field of this class can be authored through this block. Each sound cue has its
// own method, so an event picks a sound by method name, not by passing a clip name as it does with
// AE_Audio. A new cue needs the method in the class and a line here; without the line, events
// cannot reach it by name.
DINO_REGISTER(EnterAndExitAudio, Script) {
    // The digit belongs to the name: Logo1 and Logo2 are two methods, not one method with a number
    // passed to it.
    t.Method("Logo1", &EnterAndExitAudio::Logo1);
    t.Method("Logo2", &EnterAndExitAudio::Logo2);
    t.Method("EnterAndFallDown", &EnterAndExitAudio::EnterAndFallDown);
    t.Method("ExitAndFallDown", &EnterAndExitAudio::ExitAndFallDown);
    t.Method("Enter", &EnterAndExitAudio::Enter);
    t.Method("Land", &EnterAndExitAudio::Land);
    t.Method("FallDown", &EnterAndExitAudio::FallDown);
    t.Method("Smile", &EnterAndExitAudio::Smile);
    t.Method("Inflatable", &EnterAndExitAudio::Inflatable);
    t.Method("Frustrated", &EnterAndExitAudio::Frustrated);
    // EatFruit and PlayerEatFruit further down are different entries, as are EatFood and
    // BarBeuceEatFood. Check the full name before pointing an event at one of them or removing
    // one.
    t.Method("EatFruit", &EnterAndExitAudio::EatFruit);
    t.Method("MusselsClose", &EnterAndExitAudio::MusselsClose);
    t.Method("MusselsClamp", &EnterAndExitAudio::MusselsClamp);
    t.Method("PlayerDisappointed", &EnterAndExitAudio::PlayerDisappointed);
    t.Method("Take", &EnterAndExitAudio::Take);
    t.Method("Place", &EnterAndExitAudio::Place);
    t.Method("EatCottonCandy", &EnterAndExitAudio::EatCottonCandy);
    t.Method("LickingLips", &EnterAndExitAudio::LickingLips);
    t.Method("BubbleBorn", &EnterAndExitAudio::BubbleBorn);
    t.Method("BubbleBurst", &EnterAndExitAudio::BubbleBurst);
    t.Method("CrocodileCall", &EnterAndExitAudio::CrocodileCall);
    t.Method("SandFog", &EnterAndExitAudio::SandFog);
    t.Method("SandStars", &EnterAndExitAudio::SandStars);
    t.Method("SandStarsAfterSmile", &EnterAndExitAudio::SandStarsAfterSmile);
    t.Method("EggRupture", &EnterAndExitAudio::EggRupture);
    t.Method("WithMumIntimacy", &EnterAndExitAudio::WithMumIntimacy);
    // The spelling is part of the contract with the authored events. Respelling a string such as
    // this one means changing every event that uses it in the same step; the C++ method alone can
    // be renamed freely as long as the string stays.
    t.Method("DragonMatherCall", &EnterAndExitAudio::DragonMatherCall);
    t.Method("DragonMatherIntimacy", &EnterAndExitAudio::DragonMatherIntimacy);
    t.Method("JumpDownTree", &EnterAndExitAudio::JumpDownTree);
    t.Method("HelpDragonCall", &EnterAndExitAudio::HelpDragonCall);
    t.Method("HelpDragonStandCall", &EnterAndExitAudio::HelpDragonStandCall);
    t.Method("PushStone", &EnterAndExitAudio::PushStone);
    t.Method("PlayerIdle_WagTail", &EnterAndExitAudio::PlayerIdle_WagTail);
    t.Method("PressRod", &EnterAndExitAudio::PressRod);
    t.Method("Printing", &EnterAndExitAudio::Printing);
    t.Method("PrintOutOfProduct", &EnterAndExitAudio::PrintOutOfProduct);
    t.Method("EatFood", &EnterAndExitAudio::EatFood);
    t.Method("EatFoodAfterBurp", &EnterAndExitAudio::EatFoodAfterBurp);
    t.Method("Rockets", &EnterAndExitAudio::Rockets);
    t.Method("SpaceCraft", &EnterAndExitAudio::SpaceCraft);
    t.Method("SeesawUp", &EnterAndExitAudio::SeesawUp);
    t.Method("SeesawDown", &EnterAndExitAudio::SeesawDown);
    t.Method("SeesawCall", &EnterAndExitAudio::SeesawCall);
    t.Method("SkunkFart", &EnterAndExitAudio::SkunkFart);
    t.Method("PlayerFaint", &EnterAndExitAudio::PlayerFaint);
    t.Method("FaintCall", &EnterAndExitAudio::FaintCall);
    t.Method("PlayerBumpTree", &EnterAndExitAudio::PlayerBumpTree);
    t.Method("FruitDropDown", &EnterAndExitAudio::FruitDropDown);
    t.Method("PlayerEatFruit", &EnterAndExitAudio::PlayerEatFruit);
    t.Method("PlayerPlaySoil", &EnterAndExitAudio::PlayerPlaySoil);
    t.Method("SlingMud", &EnterAndExitAudio::SlingMud);
    t.Method("PlayerJumpStake", &EnterAndExitAudio::PlayerJumpStake);
    t.Method("TyrannosauruSleep", &EnterAndExitAudio::TyrannosauruSleep);
    t.Method("TyrannosauruHowl", &EnterAndExitAudio::TyrannosauruHowl);
    t.Method("PlayerFrightened", &EnterAndExitAudio::PlayerFrightened);
    t.Method("SunShadeOpen", &EnterAndExitAudio::SunShadeOpen);
    t.Method("SunShadeClose", &EnterAndExitAudio::SunShadeClose);
    // Upper and lower case and underscores count as well: "Bask_loop" and "PushWoodPile_aha" must
    // be written in events just as they are here.
    t.Method("Bask_loop", &EnterAndExitAudio::Bask_loop);
    t.Method("WithSeaMosterPlay", &EnterAndExitAudio::WithSeaMosterPlay);
    t.Method("BitFace", &EnterAndExitAudio::BitFace);
    t.Method("AnkylosaurusDown", &EnterAndExitAudio::AnkylosaurusDown);
    t.Method("AnkylosaurusDownCall", &EnterAndExitAudio::AnkylosaurusDownCall);
    t.Method("AnkylosaurusCall", &EnterAndExitAudio::AnkylosaurusCall);
    t.Method("PushWoodPile", &EnterAndExitAudio::PushWoodPile);
    t.Method("AgainPushWoodPile", &EnterAndExitAudio::AgainPushWoodPile);
    t.Method("PushWoodPileCall", &EnterAndExitAudio::PushWoodPileCall);
    t.Method("PushWoodPile_aha", &EnterAndExitAudio::PushWoodPile_aha);
    t.Method("BarBeuceEatFood", &EnterAndExitAudio::BarBeuceEatFood);
    t.Method("BarBeuceEatAfterHappy", &EnterAndExitAudio::BarBeuceEatAfterHappy);
    t.Method("BarBeuceDragonHappy", &EnterAndExitAudio::BarBeuceDragonHappy);
    t.Method("EatMushroom", &EnterAndExitAudio::EatMushroom);
    t.Method("EatMushroomFaint", &EnterAndExitAudio::EatMushroomFaint);
    t.Method("EatMushroomFaintCall", &EnterAndExitAudio::EatMushroomFaintCall);
    t.Method("MouseUp", &EnterAndExitAudio::MouseUp);
    t.Method("MouseDown", &EnterAndExitAudio::MouseDown);
    t.Method("WithMousePlayCall", &EnterAndExitAudio::WithMousePlayCall);
    t.Method("FlowersCataclastic", &EnterAndExitAudio::FlowersCataclastic);
    t.Method("PlayerInCaveRotate", &EnterAndExitAudio::PlayerInCaveRotate);
    t.Method("PlayerBrake", &EnterAndExitAudio::PlayerBrake);
    t.Method("Logo_BlickEye", &EnterAndExitAudio::Logo_BlickEye);
    t.Method("TryingToPull", &EnterAndExitAudio::TryingToPull);
    t.Method("TrampolineJump", &EnterAndExitAudio::TrampolineJump);
}

}  // namespace dino
