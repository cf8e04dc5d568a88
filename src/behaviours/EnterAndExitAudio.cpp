#include "behaviours/EnterAndExitAudio.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/reflect/Registry.h"

namespace dino {

AudioSource* EnterAndExitAudio::Play(const char* clip) {
    MgrAudio* audio = App::MgrAudio();
    return audio ? audio->Play(clip, false, 1, 1) : nullptr;
}

AudioSource* EnterAndExitAudio::Overlap(const char* clip) {
    MgrAudio* audio = App::MgrAudio();
    return audio ? audio->MultPlay(clip, 1, 1) : nullptr;
}

const char* EnterAndExitAudio::OneOf(std::initializer_list<const char*> clips) {
    return clips.begin()[Random::Range(0, static_cast<int>(clips.size()))];
}

void EnterAndExitAudio::Logo1() {
    Play("cartoon-slide_down");
}

void EnterAndExitAudio::Logo2() {
    Play("magic_token");
}

void EnterAndExitAudio::EnterAndFallDown() {
    Play("jump_land");
}

void EnterAndExitAudio::ExitAndFallDown() {
    Play("jump_land");
}

void EnterAndExitAudio::Enter() {
    Play("jump");
}

void EnterAndExitAudio::Land() {
    if (AudioSource* s = Play("jump_land")) s->setTime(0.8f);  // skips the run-up of the clip
}

void EnterAndExitAudio::FallDown() {
    Play("dino_down");
}

void EnterAndExitAudio::Smile() {
    Play(OneOf({"m_aha_1", "m_aha_3", "m_aha_4", "m_aha_7", "m_aha_8"}));
}

void EnterAndExitAudio::Inflatable() {
    Play("gas_fill");
}

void EnterAndExitAudio::Frustrated() {
    Play("gas_out");
}

void EnterAndExitAudio::EatFruit() {
    Play(OneOf({"human_eat_1", "human_eat_2"}));
}

void EnterAndExitAudio::MusselsClose() {
    Play("cartoon-island-close");
}

void EnterAndExitAudio::MusselsClamp() {
    Play(OneOf({"oh_3", "oh_4"}));
}

void EnterAndExitAudio::PlayerDisappointed() {
    Play(OneOf({"m_disapoint_1", "m_disapoint_2", "m_disapoint_7"}));
}

void EnterAndExitAudio::Take() {
    Play("robot-alert-beep");
}

void EnterAndExitAudio::Place() {
    Play("robot-alert-beep2");
}

void EnterAndExitAudio::EatCottonCandy() {
    Overlap("dino_eat");
}

void EnterAndExitAudio::LickingLips() {
    Play(OneOf({"after_eat_1", "after_eat_2", "after_eat_3"}));
}

void EnterAndExitAudio::BubbleBorn() {
    Play("slicer_done");
}

void EnterAndExitAudio::BubbleBurst() {
    Play("bubble-pop");
}

void EnterAndExitAudio::CrocodileCall() {
    Play("cartoon-character-pain");
}

void EnterAndExitAudio::SandFog() {
    Play("sand_dig");
}

void EnterAndExitAudio::SandStars() {
    Overlap("unlock-secret-area");
}

void EnterAndExitAudio::SandStarsAfterSmile() {
    Play(OneOf({"m_aha_1", "m_aha_3", "m_aha_7"}));
}

void EnterAndExitAudio::EggRupture() {
    Play("crushing-egg-shell");
}

void EnterAndExitAudio::WithMumIntimacy() {
    Play(OneOf({"baby_dino_1", "baby_dino_2", "baby_dino_3"}));
}

void EnterAndExitAudio::DragonMatherCall() {
    Play("female_waiting");
}

void EnterAndExitAudio::DragonMatherIntimacy() {
    MgrAudio* audio = App::MgrAudio();
    if (audio && audio->IsPlaying("female_waiting")) audio->Stop("female_waiting");
    Play("female_laugh");
}

void EnterAndExitAudio::JumpDownTree() {
    Play("falling_tree-branch");
}

void EnterAndExitAudio::HelpDragonCall() {
    Play(OneOf({"cute_meows_1", "cute_meows_2", "cute_meows_3"}));
}

void EnterAndExitAudio::HelpDragonStandCall() {
    Play("cute_meows_4");
}

void EnterAndExitAudio::PushStone() {
    Play("rolling-down-muddy-stone");
}

void EnterAndExitAudio::PlayerIdle_WagTail() {
    Overlap(OneOf({"heheng_1", "heheng_2"}));
}

void EnterAndExitAudio::PressRod() {
    Play("simple-confirm-button");
}

void EnterAndExitAudio::Printing() {
    Play("3d_print");
}

void EnterAndExitAudio::PrintOutOfProduct() {
    Play(OneOf({"cartoon_jump_1", "cartoon_jump_2", "cartoon_jump_3"}));
}

void EnterAndExitAudio::EatFood() {
    Play("dino_eat");
}

void EnterAndExitAudio::EatFoodAfterBurp() {
    Play(OneOf({"hiccuping_1", "hiccuping_2", "hiccuping_3", "hiccuping_4"}));
}

void EnterAndExitAudio::Rockets() {
    Play("rocket-whoosh-1");
}

void EnterAndExitAudio::SpaceCraft() {
    Play("rocket-whoosh-2");
}

void EnterAndExitAudio::SeesawUp() {
    Overlap("seesaw_up");
}

void EnterAndExitAudio::SeesawDown() {
    Overlap("seesaw_down");
}

void EnterAndExitAudio::SeesawCall() {
    Play(OneOf({"cartoon_ah_1", "cartoon_ah_2"}));
}

void EnterAndExitAudio::SkunkFart() {
    Play(OneOf({"fart_1", "fart_2", "fart_3"}));
}

void EnterAndExitAudio::PlayerFaint() {
    Play("going_down");
}

void EnterAndExitAudio::FaintCall() {
    Play("whimps_1");
}

void EnterAndExitAudio::PlayerBumpTree() {
    Play("cartoon_hit");
}

void EnterAndExitAudio::FruitDropDown() {
    Play("cartoon_hit_2");
}

void EnterAndExitAudio::PlayerEatFruit() {
    Play("cartoon_eat_2");
}

void EnterAndExitAudio::PlayerPlaySoil() {
    Overlap("water_2");
}

void EnterAndExitAudio::SlingMud() {
    Play("dog_shake_1");
}

void EnterAndExitAudio::PlayerJumpStake() {
    Overlap("jump_water");
}

void EnterAndExitAudio::TyrannosauruSleep() {
    if (AudioSource* s = Overlap("snoring_2_loop")) s->setTime(0.2f);
}

void EnterAndExitAudio::TyrannosauruHowl() {
    Play("Therizinosaurus_voice");
}

void EnterAndExitAudio::PlayerFrightened() {
    Play(OneOf({"a01", "a02", "a03"}));
}

void EnterAndExitAudio::SunShadeOpen() {
    Play("umbrella_open");
}

void EnterAndExitAudio::SunShadeClose() {
    Play("umbrella_close");
}

void EnterAndExitAudio::Bask_loop() {
    Play("cartoon_singing_loop");
}

void EnterAndExitAudio::WithSeaMosterPlay() {
    Play("m_heng");
}

void EnterAndExitAudio::BitFace() {
    Play(OneOf({"pain_ohch_2", "pain_ohch_1"}));
}

void EnterAndExitAudio::AnkylosaurusDown() {
    Play("big_dino_down");
}

void EnterAndExitAudio::AnkylosaurusDownCall() {
    Play("cute_meows_4");
}

void EnterAndExitAudio::AnkylosaurusCall() {
    Play("ei_hey");
}

void EnterAndExitAudio::PushWoodPile() {
    Play("wood-impact");
}

void EnterAndExitAudio::AgainPushWoodPile() {
    Play("wood-impact_2");
}

void EnterAndExitAudio::PushWoodPileCall() {
    Play(OneOf({"hate_2", "m_haqian", "m_heng_2"}));
}

void EnterAndExitAudio::PushWoodPile_aha() {
    Play("m_aha_1");
}

void EnterAndExitAudio::BarBeuceEatFood() {
    Play(OneOf({"cartoon_eat_1", "cartoon_eat_2", "cartoon_eat_3"}));
}

void EnterAndExitAudio::BarBeuceEatAfterHappy() {
    Play(OneOf({"m_aha_2", "m_aha_6"}));
}

void EnterAndExitAudio::BarBeuceDragonHappy() {
    Play("cartoon_aah");
}

void EnterAndExitAudio::EatMushroom() {
    Play(OneOf({"human_eat_3", "human_eat_4"}));
}

void EnterAndExitAudio::EatMushroomFaint() {
    Play("fall_cartoon");
}

void EnterAndExitAudio::EatMushroomFaintCall() {
    Play(OneOf({"oh_3", "oh_4"}));
}

void EnterAndExitAudio::MouseUp() {
    Play("mouse_up");
}

void EnterAndExitAudio::MouseDown() {
    Play("mouse_down");
}

void EnterAndExitAudio::WithMousePlayCall() {
    Play(OneOf({"m_aha_2", "m_aha_5", "m_aha_6"}));
}

void EnterAndExitAudio::FlowersCataclastic() {
    Play("rock-crack");
}

void EnterAndExitAudio::PlayerInCaveRotate() {
    Play("slide_skids");
}

void EnterAndExitAudio::PlayerBrake() {
    Play("braking_slide");
}

void EnterAndExitAudio::Logo_BlickEye(int n) {
    switch (n) {
        case 1: Play("cartoon-curious-birdie"); break;
        case 2: Play("en_2"); break;
        default: break;  // other numbers are silent
    }
}

void EnterAndExitAudio::TryingToPull(int n) {
    switch (n) {
        case 1: Play("m_en_3"); break;
        case 2: Play("m_en_2"); break;
        case 3: Play("m_en_1"); break;
        default: break;  // other numbers are silent
    }
}

void EnterAndExitAudio::TrampolineJump(int n) {
    switch (n) {
        case 0: Overlap("trampoline_1"); break;
        case 1: Play("trampoline_2"); break;
        default: break;  // other numbers are silent
    }
}

DINO_REGISTER(EnterAndExitAudio, Script) {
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
