/*
 * Drives the AE_Audio cue methods by their registered names with a string argument, and watches
 * what the audio manager starts. PlaceCue sets up the scene and must come first, since it also
 * fills the audio pointer the tests read. NewStarts tells which clips began since it was last
 * asked, and levelAudios tells whether a sound is tracked by name or merely overlaps.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BehaviourKit.h"
#include "behaviours/AE_Audio.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino::test {
namespace {

MethodArg Text(std::string s) {
    MethodArg a;
    a.kind = MethodArg::Kind::String;
    a.s = std::move(s);
    return a;
}

class AE_AudioTest : public BehaviourTest {
  protected:
    // The cue on a prop on screen or 40 units off it, after one frame of visibility.
    AE_Audio& PlaceCue(bool seen) {
        PlaceCamera(0);
        auto* cue = PlaceSprite("Prop", {seen ? 0.f : 40.f, 0, 0}).AddComponent<AE_Audio>();
        audio = App::MgrAudio();
        game.StepFrames(1);
        // Drops any starts from the set-up, so the next call reports the cue's own sounds alone.
        NewStarts();
        return *cue;
    }
    void Call(AE_Audio& cue, const char* method, const std::string& arg) {
        // A failed ASSERT returns from this helper only; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE(CallMethod(cue, method, Text(arg))) << method << " is not registered";
    }
    MgrAudio* audio = nullptr;
};

struct CueCase {
    const char* method;
    bool seen;
    bool plays;
    bool tracked;  // a Play (one source per name) rather than an overlapping copy
};

class AE_AudioCaseTest : public AE_AudioTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(AE_AudioCaseTest, PlaysAsItsWayAndOnlyWhereSeenWhenAsked) {
    const CueCase& c = GetParam();
    AE_Audio& cue = PlaceCue(c.seen);
    Call(cue, c.method, "jump");
    EXPECT_EQ(NewStarts(), c.plays ? std::vector<std::string>{"jump"} : std::vector<std::string>{});
    // Tracking is expected only when the sound plays: an unseen AE_PlayAudio leaves no entry.
    EXPECT_EQ(audio->levelAudios().contains("jump"), c.plays && c.tracked);
}

INSTANTIATE_TEST_SUITE_P(Cues, AE_AudioCaseTest,
                         ::testing::Values(CueCase{"AE_DefaultPlayAudio", false, true, true},
                                           CueCase{"AE_DefaultMultPlayAudio", false, true, false},
                                           CueCase{"AE_PlayAudio", true, true, true},
                                           CueCase{"AE_PlayAudio", false, false, false},
                                           CueCase{"AE_MultPlayAudio", true, true, false},
                                           CueCase{"AE_MultPlayAudio", false, false, false},
                                           CueCase{"AE_PlayRandomAudio", false, false, false}),
                         [](const auto& info) {
                             // The method alone would repeat, as AE_PlayAudio and AE_MultPlayAudio
                             // each appear twice, and test names must be unique.
                             return std::string(info.param.method) + (info.param.seen ? "_Seen" : "_Unseen");
                         });

TEST_F(AE_AudioTest, RandomPicksOneOfTheSpaceSeparatedNamesAsAnOverlap) {
    AE_Audio& cue = PlaceCue(true);
    const std::set<std::string> names{"jump", "jump_land", "dino_eat"};
    std::set<std::string> heard;
    // With three equally likely names, 30 draws miss one of them about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        Call(cue, "AE_PlayRandomAudio", "jump jump_land dino_eat");
        const auto started = NewStarts();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_TRUE(names.contains(started[0])) << started[0];
        heard.insert(started[0]);
    }
    EXPECT_EQ(heard, names) << "every piece can be drawn, the last one included";
    EXPECT_TRUE(audio->levelAudios().empty());
}

TEST_F(AE_AudioTest, LoopPlaysUntilStopped) {
    // Placed off screen on purpose: the loop is expected to start without being seen.
    AE_Audio& cue = PlaceCue(false);
    Call(cue, "AE_PlayLoopAudio", "snoring_2_loop");
    // Still playing after a second shows that the loop lasts beyond the frame that started it.
    game.StepSeconds(1);
    ASSERT_TRUE(audio->IsPlaying("snoring_2_loop"));
    Call(cue, "AE_StopAudio", "snoring_2_loop");
    EXPECT_FALSE(audio->IsPlaying("snoring_2_loop"));
}

}  // namespace
}  // namespace dino::test
