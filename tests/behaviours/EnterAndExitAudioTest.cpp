#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BehaviourKit.h"
#include "behaviours/EnterAndExitAudio.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino::test {
namespace {

enum Way { kPlay, kOverlap };

struct CueRow {
    const char* method;
    Way way;
    std::vector<std::string> clips;  // several: one of them, with equal chance
};

// The animation assets' contract: every cue and what it plays.
const std::vector<CueRow> kCues = {
    {"Logo1", kPlay, {"cartoon-slide_down"}},
    {"Logo2", kPlay, {"magic_token"}},
    {"EnterAndFallDown", kPlay, {"jump_land"}},
    {"ExitAndFallDown", kPlay, {"jump_land"}},
    {"Enter", kPlay, {"jump"}},
    {"Land", kPlay, {"jump_land"}},
    {"FallDown", kPlay, {"dino_down"}},
    {"Smile", kPlay, {"m_aha_1", "m_aha_3", "m_aha_4", "m_aha_7", "m_aha_8"}},
    {"Inflatable", kPlay, {"gas_fill"}},
    {"Frustrated", kPlay, {"gas_out"}},
    {"EatFruit", kPlay, {"human_eat_1", "human_eat_2"}},
    {"MusselsClose", kPlay, {"cartoon-island-close"}},
    {"MusselsClamp", kPlay, {"oh_3", "oh_4"}},
    {"PlayerDisappointed", kPlay, {"m_disapoint_1", "m_disapoint_2", "m_disapoint_7"}},
    {"Take", kPlay, {"robot-alert-beep"}},
    {"Place", kPlay, {"robot-alert-beep2"}},
    {"EatCottonCandy", kOverlap, {"dino_eat"}},
    {"LickingLips", kPlay, {"after_eat_1", "after_eat_2", "after_eat_3"}},
    {"BubbleBorn", kPlay, {"slicer_done"}},
    {"BubbleBurst", kPlay, {"bubble-pop"}},
    {"CrocodileCall", kPlay, {"cartoon-character-pain"}},
    {"SandFog", kPlay, {"sand_dig"}},
    {"SandStars", kOverlap, {"unlock-secret-area"}},
    {"SandStarsAfterSmile", kPlay, {"m_aha_1", "m_aha_3", "m_aha_7"}},
    {"EggRupture", kPlay, {"crushing-egg-shell"}},
    {"WithMumIntimacy", kPlay, {"baby_dino_1", "baby_dino_2", "baby_dino_3"}},
    {"DragonMatherCall", kPlay, {"female_waiting"}},
    {"JumpDownTree", kPlay, {"falling_tree-branch"}},
    {"HelpDragonCall", kPlay, {"cute_meows_1", "cute_meows_2", "cute_meows_3"}},
    {"HelpDragonStandCall", kPlay, {"cute_meows_4"}},
    {"PushStone", kPlay, {"rolling-down-muddy-stone"}},
    {"PlayerIdle_WagTail", kOverlap, {"heheng_1", "heheng_2"}},
    {"PressRod", kPlay, {"simple-confirm-button"}},
    {"Printing", kPlay, {"3d_print"}},
    {"PrintOutOfProduct", kPlay, {"cartoon_jump_1", "cartoon_jump_2", "cartoon_jump_3"}},
    {"EatFood", kPlay, {"dino_eat"}},
    {"EatFoodAfterBurp", kPlay, {"hiccuping_1", "hiccuping_2", "hiccuping_3", "hiccuping_4"}},
    {"Rockets", kPlay, {"rocket-whoosh-1"}},
    {"SpaceCraft", kPlay, {"rocket-whoosh-2"}},
    {"SeesawUp", kOverlap, {"seesaw_up"}},
    {"SeesawDown", kOverlap, {"seesaw_down"}},
    {"SeesawCall", kPlay, {"cartoon_ah_1", "cartoon_ah_2"}},
    {"SkunkFart", kPlay, {"fart_1", "fart_2", "fart_3"}},
    {"PlayerFaint", kPlay, {"going_down"}},
    {"FaintCall", kPlay, {"whimps_1"}},
    {"PlayerBumpTree", kPlay, {"cartoon_hit"}},
    {"FruitDropDown", kPlay, {"cartoon_hit_2"}},
    {"PlayerEatFruit", kPlay, {"cartoon_eat_2"}},
    {"PlayerPlaySoil", kOverlap, {"water_2"}},
    {"SlingMud", kPlay, {"dog_shake_1"}},
    {"PlayerJumpStake", kOverlap, {"jump_water"}},
    {"TyrannosauruSleep", kOverlap, {"snoring_2_loop"}},
    {"TyrannosauruHowl", kPlay, {"Therizinosaurus_voice"}},
    {"PlayerFrightened", kPlay, {"a01", "a02", "a03"}},
    {"SunShadeOpen", kPlay, {"umbrella_open"}},
    {"SunShadeClose", kPlay, {"umbrella_close"}},
    {"Bask_loop", kPlay, {"cartoon_singing_loop"}},
    {"WithSeaMosterPlay", kPlay, {"m_heng"}},
    {"BitFace", kPlay, {"pain_ohch_2", "pain_ohch_1"}},
    {"AnkylosaurusDown", kPlay, {"big_dino_down"}},
    {"AnkylosaurusDownCall", kPlay, {"cute_meows_4"}},
    {"AnkylosaurusCall", kPlay, {"ei_hey"}},
    {"PushWoodPile", kPlay, {"wood-impact"}},
    {"AgainPushWoodPile", kPlay, {"wood-impact_2"}},
    {"PushWoodPileCall", kPlay, {"hate_2", "m_haqian", "m_heng_2"}},
    {"PushWoodPile_aha", kPlay, {"m_aha_1"}},
    {"BarBeuceEatFood", kPlay, {"cartoon_eat_1", "cartoon_eat_2", "cartoon_eat_3"}},
    {"BarBeuceEatAfterHappy", kPlay, {"m_aha_2", "m_aha_6"}},
    {"BarBeuceDragonHappy", kPlay, {"cartoon_aah"}},
    {"EatMushroom", kPlay, {"human_eat_3", "human_eat_4"}},
    {"EatMushroomFaint", kPlay, {"fall_cartoon"}},
    {"EatMushroomFaintCall", kPlay, {"oh_3", "oh_4"}},
    {"MouseUp", kPlay, {"mouse_up"}},
    {"MouseDown", kPlay, {"mouse_down"}},
    {"WithMousePlayCall", kPlay, {"m_aha_2", "m_aha_5", "m_aha_6"}},
    {"FlowersCataclastic", kPlay, {"rock-crack"}},
    {"PlayerInCaveRotate", kPlay, {"slide_skids"}},
    {"PlayerBrake", kPlay, {"braking_slide"}},
};

struct NumberRow {
    const char* method;
    int n;
    Way way;
    const char* clip;  // null: nothing plays
};

const std::vector<NumberRow> kNumbered = {
    {"Logo_BlickEye", 1, kPlay, "cartoon-curious-birdie"},
    {"Logo_BlickEye", 2, kPlay, "en_2"},
    {"Logo_BlickEye", 0, kPlay, nullptr},
    {"Logo_BlickEye", 3, kPlay, nullptr},
    {"TryingToPull", 1, kPlay, "m_en_3"},
    {"TryingToPull", 2, kPlay, "m_en_2"},
    {"TryingToPull", 3, kPlay, "m_en_1"},
    {"TryingToPull", 0, kPlay, nullptr},
    {"TryingToPull", 4, kPlay, nullptr},
    {"TrampolineJump", 0, kOverlap, "trampoline_1"},
    {"TrampolineJump", 1, kPlay, "trampoline_2"},
    {"TrampolineJump", -1, kPlay, nullptr},
    {"TrampolineJump", 2, kPlay, nullptr},
};

MethodArg Number(int n) {
    MethodArg a;
    a.kind = MethodArg::Kind::Int;
    a.i = n;
    return a;
}

class EnterAndExitAudioTest : public BehaviourTest {
  protected:
    void SetUp() override {
        audio = App::MgrAudio();
        ASSERT_NE(audio, nullptr);
        cues = SceneObject::Create("playerbumptree_load")->AddComponent<EnterAndExitAudio>();
    }
    // Calls the cue by name as an animation event does, from a clean tracked table so that a Play
    // always starts a fresh source; returns what started.
    std::vector<std::string> Fire(const char* method, const MethodArg& arg = {}) {
        audio->Clear();
        NewStarts();
        EXPECT_TRUE(CallMethod(*cues, method, arg)) << method << " is not registered";
        return NewStarts();
    }
    void ExpectWay(const std::string& method, const std::string& clip, Way way) const {
        EXPECT_EQ(audio->levelAudios().contains(clip), way == kPlay)
            << method << ": " << clip << (way == kPlay ? " should be tracked" : " should overlap");
    }
    MgrAudio* audio = nullptr;
    EnterAndExitAudio* cues = nullptr;
};

TEST_F(EnterAndExitAudioTest, EveryCuePlaysItsClipsTheirWay) {
    for (const CueRow& row : kCues) {
        const std::set<std::string> listed(row.clips.begin(), row.clips.end());
        std::set<std::string> heard;
        // Enough draws that a clip never picked would show (a range that stops one short).
        const int calls = row.clips.size() == 1 ? 1 : 12 * static_cast<int>(row.clips.size());
        for (int i = 0; i < calls; ++i) {
            const auto started = Fire(row.method);
            ASSERT_EQ(started.size(), 1u) << row.method;
            EXPECT_TRUE(listed.contains(started[0])) << row.method << " played " << started[0];
            ExpectWay(row.method, started[0], row.way);
            heard.insert(started[0]);
        }
        EXPECT_EQ(heard, listed) << row.method;
    }
}

TEST_F(EnterAndExitAudioTest, NumberedCuesPlayOnlyTheirCases) {
    for (const NumberRow& row : kNumbered) {
        const auto started = Fire(row.method, Number(row.n));
        const std::string what = std::string(row.method) + "(" + std::to_string(row.n) + ")";
        if (!row.clip) {
            EXPECT_TRUE(started.empty()) << what;
            continue;
        }
        EXPECT_EQ(started, std::vector<std::string>{row.clip}) << what;
        ExpectWay(what, row.clip, row.way);
    }
}

TEST_F(EnterAndExitAudioTest, LandAndSleepStartPartWayIn) {
    Fire("Land");
    ASSERT_TRUE(audio->levelAudios().contains("jump_land"));
    EXPECT_NEAR(audio->levelAudios().at("jump_land")->time(), 0.8f, 1e-3f);

    Fire("TyrannosauruSleep");
    std::vector<AudioSource*> sources;
    MgrAudio::AudioRoot->gameObject().GetComponentsInChildren<AudioSource>(sources);
    const AudioSource* snore = nullptr;
    for (auto* s : sources)
        if (s->gameObject().name() == "Audio:snoring_2_loop") snore = s;
    ASSERT_NE(snore, nullptr);
    EXPECT_NEAR(snore->time(), 0.2f, 1e-3f);
}

TEST_F(EnterAndExitAudioTest, TheMotherStopsWaitingBeforeSheLaughs) {
    CallMethod(*cues, "DragonMatherCall");
    ASSERT_TRUE(audio->IsPlaying("female_waiting"));
    NewStarts();
    CallMethod(*cues, "DragonMatherIntimacy");
    EXPECT_FALSE(audio->IsPlaying("female_waiting"));
    EXPECT_EQ(NewStarts(), std::vector<std::string>{"female_laugh"});
    EXPECT_TRUE(audio->IsPlaying("female_laugh"));
}

}  // namespace
}  // namespace dino::test
