#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BehaviourKit.h"
#include "behaviours/EnterAndExitAudio.h"
#include "behaviours/SoundCues.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino::test {
namespace {

// Cues checked against values written here, so that a wrong row of the table shows: the plain ones,
// a draw over five clips, the two that start part-way in, the one that stops another clip first, and
// a numbered cue with each way.
struct HandPicked {
    const char* method;
    std::optional<int> number;
    CueWay way;
    std::vector<std::string> clips;
    float startAt;
    const char* stopsFirst = nullptr;
};
const std::vector<HandPicked> kHandPicked = {
    {"Logo1", std::nullopt, CueWay::Play, {"cartoon-slide_down"}, 0},
    {"EatCottonCandy", std::nullopt, CueWay::Overlap, {"dino_eat"}, 0},
    {"Smile", std::nullopt, CueWay::Play, {"m_aha_1", "m_aha_3", "m_aha_4", "m_aha_7", "m_aha_8"}, 0},
    {"PlayerIdle_WagTail", std::nullopt, CueWay::Overlap, {"heheng_1", "heheng_2"}, 0},
    {"Land", std::nullopt, CueWay::Play, {"jump_land"}, 0.8f},
    {"TyrannosauruSleep", std::nullopt, CueWay::Overlap, {"snoring_2_loop"}, 0.2f},
    {"DragonMatherIntimacy", std::nullopt, CueWay::Play, {"female_laugh"}, 0, "female_waiting"},
    {"TryingToPull", 3, CueWay::Play, {"m_en_1"}, 0},
    {"TrampolineJump", 0, CueWay::Overlap, {"trampoline_1"}, 0},
    {"TrampolineJump", 1, CueWay::Play, {"trampoline_2"}, 0},
};

std::vector<std::string> ClipsOf(const SoundCue& cue) {
    return {cue.clips.begin(), cue.clips.begin() + cue.clipCount()};
}

std::string Describe(const SoundCue& cue) {
    return std::string(cue.name) + (cue.number ? "(" + std::to_string(*cue.number) + ")" : "");
}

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
    void ExpectWay(const std::string& method, const std::string& clip, CueWay way) const {
        EXPECT_EQ(audio->levelAudios().contains(clip), way == CueWay::Play)
            << method << ": " << clip << (way == CueWay::Play ? " should be tracked" : " should overlap");
    }
    // The newest source playing `clip`, tracked or not.
    const AudioSource* Newest(const std::string& clip) const {
        std::vector<AudioSource*> sources;
        MgrAudio::AudioRoot->gameObject().GetComponentsInChildren<AudioSource>(sources);
        const AudioSource* found = nullptr;
        for (auto* s : sources)
            if (s->gameObject().name() == "Audio:" + clip) found = s;
        return found;
    }
    MgrAudio* audio = nullptr;
    EnterAndExitAudio* cues = nullptr;
};

TEST_F(EnterAndExitAudioTest, TheTableHoldsTheHandPickedCues) {
    for (const HandPicked& h : kHandPicked) {
        const std::string what =
            std::string(h.method) + (h.number ? "(" + std::to_string(*h.number) + ")" : "");
        const SoundCue* row = nullptr;
        for (const SoundCue& cue : kSoundCues)
            if (h.method == std::string_view(cue.name) && cue.number == h.number) row = &cue;
        ASSERT_NE(row, nullptr) << what << " is not in the table";
        EXPECT_EQ(row->way, h.way) << what;
        EXPECT_EQ(ClipsOf(*row), h.clips) << what;
        EXPECT_FLOAT_EQ(row->startAt, h.startAt) << what;
        EXPECT_EQ(std::string(row->stopsFirst ? row->stopsFirst : ""),
                  std::string(h.stopsFirst ? h.stopsFirst : ""))
            << what;
    }
}

TEST_F(EnterAndExitAudioTest, EveryCuePlaysItsClipsTheirWay) {
    for (const SoundCue& cue : kSoundCues) {
        const std::string what = Describe(cue);
        const std::vector<std::string> clips = ClipsOf(cue);
        const std::set<std::string> listed(clips.begin(), clips.end());
        const MethodArg arg = cue.number ? Number(*cue.number) : MethodArg{};
        std::set<std::string> heard;
        // Enough draws that a clip never picked would show (a range that stops one short).
        const int calls = clips.size() == 1 ? 1 : 12 * static_cast<int>(clips.size());
        for (int i = 0; i < calls; ++i) {
            const auto started = Fire(cue.name, arg);
            ASSERT_EQ(started.size(), 1u) << what;
            EXPECT_TRUE(listed.contains(started[0])) << what << " played " << started[0];
            ExpectWay(what, started[0], cue.way);
            heard.insert(started[0]);
        }
        EXPECT_EQ(heard, listed) << what;
    }
}

TEST_F(EnterAndExitAudioTest, EveryCueStartsWhereItsRowSaysAndStopsWhatItNames) {
    for (const SoundCue& cue : kSoundCues) {
        const std::string what = Describe(cue);
        audio->Clear();  // a tracked clip still playing from an earlier row would not start again
        if (cue.stopsFirst) {
            audio->Play(cue.stopsFirst, false, 1, 1);
            ASSERT_TRUE(audio->IsPlaying(cue.stopsFirst)) << what;
        }
        NewStarts();
        ASSERT_TRUE(CallMethod(*cues, cue.name, cue.number ? Number(*cue.number) : MethodArg{})) << what;
        const auto started = NewStarts();
        ASSERT_EQ(started.size(), 1u) << what;
        const AudioSource* source = Newest(started[0]);
        ASSERT_NE(source, nullptr) << what;
        EXPECT_NEAR(source->time(), cue.startAt, 1e-3f) << what;
        if (cue.stopsFirst) EXPECT_FALSE(audio->IsPlaying(cue.stopsFirst)) << what;
    }
}

TEST_F(EnterAndExitAudioTest, NumberedCuesAreSilentForOtherNumbers) {
    for (const SoundCue& cue : kSoundCues) {
        if (!cue.number) continue;
        for (int n : {*cue.number - 1, *cue.number + 1}) {
            bool answered = false;
            for (const SoundCue& other : kSoundCues)
                if (std::string_view(other.name) == cue.name && other.number == n) answered = true;
            if (answered) continue;
            EXPECT_TRUE(Fire(cue.name, Number(n)).empty()) << cue.name << "(" << n << ")";
        }
    }
    // And a numbered cue called without a number (an animation event with no argument) is silent too,
    // unless it has a row for 0, which is what an empty argument reads as.
    EXPECT_TRUE(Fire("Logo_BlickEye").empty());
    EXPECT_EQ(Fire("TrampolineJump"), std::vector<std::string>{"trampoline_1"});
}

TEST_F(EnterAndExitAudioTest, LandAndSleepStartPartWayIn) {
    Fire("Land");
    ASSERT_TRUE(audio->levelAudios().contains("jump_land"));
    EXPECT_NEAR(audio->levelAudios().at("jump_land")->time(), 0.8f, 1e-3f);

    Fire("TyrannosauruSleep");
    const AudioSource* snore = Newest("snoring_2_loop");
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
