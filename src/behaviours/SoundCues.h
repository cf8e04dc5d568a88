#pragma once
// The sound cues of EnterAndExitAudio: animation clips call them by name at key frames (the load
// animation objects of the interactions, the logo, the entry animations). This table is their one
// listing: the registration makes one method per name from it, and the tests check every row. The
// names, whether a cue takes a number, and the clips are the contract with the animation assets, so
// keep them exactly as the clips call them.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace dino {

enum class CueWay {
    Play,     // MgrAudio::Play(clip, no loop, volume 1, pitch 1): tracked, one copy per clip name
    Overlap,  // MgrAudio::MultPlay(clip, volume 1, pitch 1): untracked copies that may overlap
};

struct SoundCue {
    static constexpr size_t kMaxClips = 5;

    const char* name;
    CueWay way;
    // Several: one of them with equal chance, by an integer draw over them in this order (a single
    // clip draws nothing). Unused slots stay null.
    std::array<const char*, kMaxClips> clips;
    float startAt = 0;                 // seconds into the clip where playback starts
    const char* stopsFirst = nullptr;  // a tracked clip stopped first if it is playing
    // A cue that takes a number has one row per number it answers; other numbers are silent.
    std::optional<int> number;

    constexpr size_t clipCount() const {
        size_t n = 0;
        while (n < kMaxClips && clips[n]) ++n;
        return n;
    }
};

inline constexpr SoundCue kSoundCues[] = {
    {"Logo1", CueWay::Play, {"cartoon-slide_down"}},
    {"Logo2", CueWay::Play, {"magic_token"}},
    {"Logo_BlickEye", CueWay::Play, {"cartoon-curious-birdie"}, 0, nullptr, 1},
    {"Logo_BlickEye", CueWay::Play, {"en_2"}, 0, nullptr, 2},
    {"EnterAndFallDown", CueWay::Play, {"jump_land"}},
    {"ExitAndFallDown", CueWay::Play, {"jump_land"}},
    {"Enter", CueWay::Play, {"jump"}},
    {"Land", CueWay::Play, {"jump_land"}, 0.8f},
    {"FallDown", CueWay::Play, {"dino_down"}},
    {"Smile", CueWay::Play, {"m_aha_1", "m_aha_3", "m_aha_4", "m_aha_7", "m_aha_8"}},
    {"Inflatable", CueWay::Play, {"gas_fill"}},
    {"Frustrated", CueWay::Play, {"gas_out"}},
    {"EatFruit", CueWay::Play, {"human_eat_1", "human_eat_2"}},
    {"MusselsClose", CueWay::Play, {"cartoon-island-close"}},
    {"MusselsClamp", CueWay::Play, {"oh_3", "oh_4"}},
    {"TryingToPull", CueWay::Play, {"m_en_3"}, 0, nullptr, 1},
    {"TryingToPull", CueWay::Play, {"m_en_2"}, 0, nullptr, 2},
    {"TryingToPull", CueWay::Play, {"m_en_1"}, 0, nullptr, 3},
    {"PlayerDisappointed", CueWay::Play, {"m_disapoint_1", "m_disapoint_2", "m_disapoint_7"}},
    {"Take", CueWay::Play, {"robot-alert-beep"}},
    {"Place", CueWay::Play, {"robot-alert-beep2"}},
    {"EatCottonCandy", CueWay::Overlap, {"dino_eat"}},
    {"LickingLips", CueWay::Play, {"after_eat_1", "after_eat_2", "after_eat_3"}},
    {"BubbleBorn", CueWay::Play, {"slicer_done"}},
    {"BubbleBurst", CueWay::Play, {"bubble-pop"}},
    {"CrocodileCall", CueWay::Play, {"cartoon-character-pain"}},
    {"SandFog", CueWay::Play, {"sand_dig"}},
    {"SandStars", CueWay::Overlap, {"unlock-secret-area"}},
    {"SandStarsAfterSmile", CueWay::Play, {"m_aha_1", "m_aha_3", "m_aha_7"}},
    {"EggRupture", CueWay::Play, {"crushing-egg-shell"}},
    {"WithMumIntimacy", CueWay::Play, {"baby_dino_1", "baby_dino_2", "baby_dino_3"}},
    {"DragonMatherCall", CueWay::Play, {"female_waiting"}},
    {"DragonMatherIntimacy", CueWay::Play, {"female_laugh"}, 0, "female_waiting"},
    {"JumpDownTree", CueWay::Play, {"falling_tree-branch"}},
    {"HelpDragonCall", CueWay::Play, {"cute_meows_1", "cute_meows_2", "cute_meows_3"}},
    {"HelpDragonStandCall", CueWay::Play, {"cute_meows_4"}},
    {"PushStone", CueWay::Play, {"rolling-down-muddy-stone"}},
    {"PlayerIdle_WagTail", CueWay::Overlap, {"heheng_1", "heheng_2"}},
    {"PressRod", CueWay::Play, {"simple-confirm-button"}},
    {"Printing", CueWay::Play, {"3d_print"}},
    {"PrintOutOfProduct", CueWay::Play, {"cartoon_jump_1", "cartoon_jump_2", "cartoon_jump_3"}},
    {"EatFood", CueWay::Play, {"dino_eat"}},
    {"EatFoodAfterBurp", CueWay::Play, {"hiccuping_1", "hiccuping_2", "hiccuping_3", "hiccuping_4"}},
    {"Rockets", CueWay::Play, {"rocket-whoosh-1"}},
    {"SpaceCraft", CueWay::Play, {"rocket-whoosh-2"}},
    {"SeesawUp", CueWay::Overlap, {"seesaw_up"}},
    {"SeesawDown", CueWay::Overlap, {"seesaw_down"}},
    {"SeesawCall", CueWay::Play, {"cartoon_ah_1", "cartoon_ah_2"}},
    {"SkunkFart", CueWay::Play, {"fart_1", "fart_2", "fart_3"}},
    {"PlayerFaint", CueWay::Play, {"going_down"}},
    {"FaintCall", CueWay::Play, {"whimps_1"}},
    {"PlayerBumpTree", CueWay::Play, {"cartoon_hit"}},
    {"FruitDropDown", CueWay::Play, {"cartoon_hit_2"}},
    {"PlayerEatFruit", CueWay::Play, {"cartoon_eat_2"}},
    {"PlayerPlaySoil", CueWay::Overlap, {"water_2"}},
    {"SlingMud", CueWay::Play, {"dog_shake_1"}},
    {"PlayerJumpStake", CueWay::Overlap, {"jump_water"}},
    {"TyrannosauruSleep", CueWay::Overlap, {"snoring_2_loop"}, 0.2f},
    {"TyrannosauruHowl", CueWay::Play, {"Therizinosaurus_voice"}},
    {"PlayerFrightened", CueWay::Play, {"a01", "a02", "a03"}},
    {"SunShadeOpen", CueWay::Play, {"umbrella_open"}},
    {"SunShadeClose", CueWay::Play, {"umbrella_close"}},
    {"Bask_loop", CueWay::Play, {"cartoon_singing_loop"}},
    {"WithSeaMosterPlay", CueWay::Play, {"m_heng"}},
    {"BitFace", CueWay::Play, {"pain_ohch_2", "pain_ohch_1"}},
    {"AnkylosaurusDown", CueWay::Play, {"big_dino_down"}},
    {"AnkylosaurusDownCall", CueWay::Play, {"cute_meows_4"}},
    {"AnkylosaurusCall", CueWay::Play, {"ei_hey"}},
    {"PushWoodPile", CueWay::Play, {"wood-impact"}},
    {"AgainPushWoodPile", CueWay::Play, {"wood-impact_2"}},
    {"PushWoodPileCall", CueWay::Play, {"hate_2", "m_haqian", "m_heng_2"}},
    {"PushWoodPile_aha", CueWay::Play, {"m_aha_1"}},
    {"BarBeuceEatFood", CueWay::Play, {"cartoon_eat_1", "cartoon_eat_2", "cartoon_eat_3"}},
    {"BarBeuceEatAfterHappy", CueWay::Play, {"m_aha_2", "m_aha_6"}},
    {"BarBeuceDragonHappy", CueWay::Play, {"cartoon_aah"}},
    {"EatMushroom", CueWay::Play, {"human_eat_3", "human_eat_4"}},
    {"EatMushroomFaint", CueWay::Play, {"fall_cartoon"}},
    {"EatMushroomFaintCall", CueWay::Play, {"oh_3", "oh_4"}},
    {"MouseUp", CueWay::Play, {"mouse_up"}},
    {"MouseDown", CueWay::Play, {"mouse_down"}},
    {"WithMousePlayCall", CueWay::Play, {"m_aha_2", "m_aha_5", "m_aha_6"}},
    {"FlowersCataclastic", CueWay::Play, {"rock-crack"}},
    {"PlayerInCaveRotate", CueWay::Play, {"slide_skids"}},
    {"PlayerBrake", CueWay::Play, {"braking_slide"}},
    {"TrampolineJump", CueWay::Overlap, {"trampoline_1"}, 0, nullptr, 0},
    {"TrampolineJump", CueWay::Play, {"trampoline_2"}, 0, nullptr, 1},
    // The slide on its hill: the whoosh down the chute.
    {"PlayerPlaySlide", CueWay::Play, {"cartoon-slide_down"}},
    // The sea monster: the splash of the sea where it bursts up and where it sinks again.
    {"SeaMonsterSplash", CueWay::Overlap, {"jump_water"}},
    // The fish dive: the little fish's nibble on the dinosaur's nose.
    {"FishNibble", CueWay::Play, {"fish_nibble"}},
    // The ball game with the sky island's dragon: the beach ball's bounce off a head or a nose, and
    // the kick that sends it flying. Quick bounces may overlap.
    {"BallBounce", CueWay::Overlap, {"rubber_ball"}},
    {"BallKick", CueWay::Overlap, {"kick_ball"}},
};

namespace sound_cue_checks {
// A cue without a number is listed once; a numbered cue once per number, never also without one.
constexpr bool NamesAreListedOnce() {
    for (const SoundCue& a : kSoundCues)
        for (const SoundCue& b : kSoundCues)
            if (&a != &b && std::string_view(a.name) == b.name &&
                (!a.number || !b.number || *a.number == *b.number))
                return false;
    return true;
}
constexpr bool EveryCuePlaysSomething() {
    for (const SoundCue& c : kSoundCues)
        if (c.clipCount() == 0) return false;
    return true;
}
static_assert(NamesAreListedOnce(), "a sound cue is listed twice");
static_assert(EveryCuePlaysSomething(), "a sound cue without a clip");
}  // namespace sound_cue_checks

}  // namespace dino
