/*
 * Checks how the audio manager starts, tracks, reuses and cleans up sounds, using generated clips:
 * "ding" and "thud" last 0.5 s, "loop" 1.0 s. Tests step the headless game past these lengths and
 * then compare three views: the manager's tracked names, the mixer's record of starts and the
 * sound objects present in the world. Level sounds hang under the audio root and end with their
 * scene, persistent ones live in the persistent scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreFixture.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace dino::test {
namespace {

class MgrAudioTest : public CoreTest {
  protected:
    // Each test has a new game, so the manager is fetched after the base class has started it.
    void SetUp() override {
        CoreTest::SetUp();
        audio = App::MgrAudio();
        ASSERT_NE(audio, nullptr);
    }
    // Clips started since the test began, by name.
    int Starts(const std::string& clip) const {
        int n = 0;
        for (auto& s : AudioModule::Find()->mixer().StartedSince(0)) n += s.name == clip;
        return n;
    }
    // Counts sources, inactive ones included, whose object is named "Audio:" plus the clip. A
    // sound played on a caller's object keeps that object's name and is not counted.
    int SoundObjects(const std::string& clip) const {
        int n = 0;
        World::current->ForEachRoot([&](SceneObject& root) {
            std::vector<AudioSource*> all;
            root.GetComponentsInChildren<AudioSource>(all, true);
            for (auto* s : all) n += s->gameObject().name() == "Audio:" + clip;
        });
        return n;
    }
    MgrAudio* audio = nullptr;
};

TEST_F(MgrAudioTest, RepeatedOneShotReusesItsSourceAndThenGoes) {
    AudioSource* first = audio->Play("ding", false, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Audio:ding");
    EXPECT_EQ(first->transform().parent(), MgrAudio::AudioRoot.get());
    EXPECT_EQ(MgrAudio::AudioRoot->gameObject().name(), "Audio Root");
    // The second request comes at 0.2 s, inside the clip's 0.5 s. It must return the same source
    // without a new start and without putting off the clean-up checked at 0.6 s.
    game->StepSeconds(0.2f);
    EXPECT_EQ(audio->Play("ding", 1), first);
    EXPECT_TRUE(audio->IsPlaying("ding"));
    EXPECT_EQ(Starts("ding"), 1) << "still playing: not started again";
    game->StepSeconds(0.4f);  // past the clip's 0.5 s
    EXPECT_FALSE(audio->IsPlaying("ding"));
    EXPECT_FALSE(audio->levelAudios().contains("ding"));
    EXPECT_EQ(SoundObjects("ding"), 0);
}

// A loop asked for again while it plays (a fire's idle clip asks every round) goes on where it is:
// the mixer starts it once, and it is not wound back to its beginning.
TEST_F(MgrAudioTest, LoopAskedForAgainWhilePlayingGoesOn) {
    AudioSource* loop = audio->Play("loop", true, 1, 1);
    ASSERT_NE(loop, nullptr);
    // Steps of 0.6 s over a 1.0 s clip put the position near 0.6, 0.2, 0.8 and 0.4, well away from
    // zero each round, so a rewind would show.
    for (int round = 0; round < 4; ++round) {
        game->StepSeconds(0.6f);
        const float at = loop->time();
        ASSERT_GT(at, 0);
        EXPECT_EQ(audio->Play("loop", true, 1, 1), loop);
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_FLOAT_EQ(loop->time(), at) << "not wound back by round " << round;
    }
    EXPECT_EQ(Starts("loop"), 1);
}

// A tracked loop keeps the settings of the play that made it.
TEST_F(MgrAudioTest, StoppedLoopRestartsWithItsFirstSettings) {
    AudioSource* loop = audio->Play("loop", true, 1, 1);
    ASSERT_NE(loop, nullptr);
    game->StepSeconds(0.3f);
    audio->Stop("loop");
    EXPECT_FALSE(audio->IsPlaying("loop"));
    // Stopping leaves the source tracked, which is why the next Play can return the same one. The
    // 0.5 volume passed there is ignored.
    EXPECT_TRUE(audio->levelAudios().contains("loop"));
    EXPECT_EQ(audio->Play("loop", 0.5f), loop);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 1);
    EXPECT_EQ(Starts("loop"), 2);
    // Three lengths of the clip: a clean-up timed for a one-shot would have removed the source by
    // now.
    game->StepSeconds(3);
    EXPECT_TRUE(audio->IsPlaying("loop")) << "no clean-up was scheduled for the reused loop";
}

TEST_F(MgrAudioTest, MultPlayOverlapsUntracked) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(audio->MultPlay("ding", 1, 1), nullptr);
    EXPECT_EQ(SoundObjects("ding"), 3);
    EXPECT_EQ(Starts("ding"), 3);
    // IsPlaying looks up tracked names, so three sounding but untracked copies do not count. The
    // Play below adds a tracked fourth, and all four are gone after 0.6 s.
    EXPECT_FALSE(audio->IsPlaying("ding"));
    audio->Play("ding", 1);
    EXPECT_TRUE(audio->IsPlaying("ding"));
    game->StepSeconds(0.6f);
    EXPECT_EQ(SoundObjects("ding"), 0);
}

TEST_F(MgrAudioTest, MissingClipWarnsOncePerCall) {
    const std::string warning = std::string(MgrAudio::kMissingClip) + "roar";
    SceneObject* go = SceneObject::Create("Dino");
    EXPECT_EQ(audio->Play("roar", 1), nullptr);
    EXPECT_EQ(audio->MultPlay("roar", 1, 1), nullptr);
    EXPECT_EQ(audio->DontDestroyPlay("roar", false, 1, 1), nullptr);
    EXPECT_EQ(audio->Play(*go, "roar", 1), nullptr);
    // Four calls through four different forms give four warnings; the count without a text then
    // shows that nothing else was warned about.
    EXPECT_EQ(log.Count(LogLevel::Warning, warning), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(SoundObjects("roar"), 0);
    // The missing clip is noticed before a source is added to the caller's object.
    EXPECT_EQ(go->GetComponent<AudioSource>(), nullptr);
}

TEST_F(MgrAudioTest, LevelChangeEndsLevelSoundsKeepsPersistentOnes) {
    AudioSource* loop = audio->Play("loop", true, 1, 1);
    AudioSource* kept = audio->DontDestroyPlay("ding", true, 1, 1);
    Transform* oldRoot = MgrAudio::AudioRoot.get();
    ASSERT_TRUE(loop && kept);
    // A Ref turns false once its object is destroyed, so it can still be asked after the scene
    // change, when a plain pointer could dangle. The old root's address is likewise compared but
    // not followed.
    Ref<AudioSource> keptRef = kept;
    ASSERT_TRUE(App::MgrLevel()->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "levelb"; }));
    EXPECT_FALSE(audio->IsPlaying("loop"));
    EXPECT_FALSE(MgrAudio::AudioRoot) << "the old root went with its scene";
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(audio->IsPlaying("ding"));

    AudioSource* again = audio->Play("loop", true, 1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPlaying());
    ASSERT_TRUE(MgrAudio::AudioRoot);
    EXPECT_NE(MgrAudio::AudioRoot.get(), oldRoot);
    EXPECT_EQ(again->transform().parent(), MgrAudio::AudioRoot.get());
}

TEST_F(MgrAudioTest, PersistentPlaySaysCunzaiWhenTrackedAndEndsAfterItsLength) {
    AudioSource* a = audio->DontDestroyPlay("ding", false, 1, 1);
    ASSERT_NE(a, nullptr);
    // A persistent sound sits at the top of the persistent scene and not under the audio root,
    // which would take it along at a level change.
    EXPECT_EQ(a->gameObject().scene(), &World::current->persistentScene());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(audio->DontDestroyPlay("ding", false, 1, 1), a);
    // The second call finds the name tracked, returns the same source and logs this word; the
    // first call does not.
    EXPECT_EQ(log.Count(LogLevel::Info, "cunzai"), 1);
    game->StepSeconds(0.6f);
    EXPECT_FALSE(audio->persistentAudios().contains("ding"));
    EXPECT_EQ(SoundObjects("ding"), 0);
}

// On a caller's object: its own source is reused and restarted, the first name stays tracked, and the
// clean-up removes only the source.
TEST_F(MgrAudioTest, PlayOnACallersObject) {
    SceneObject* go = SceneObject::Create("Dino");
    AudioSource* s = audio->Play(*go, "ding", false, 0.7f, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, go->GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    // The second play restarts the clip at 0.2 s, so it ends at 0.7 s; the check after the next
    // step comes at 0.8 s. Two starts are expected here, where a repeated Play without an object
    // gives one.
    game->StepSeconds(0.2f);
    EXPECT_EQ(audio->Play(*go, "ding", false, 0.3f, 1), s);
    EXPECT_FLOAT_EQ(s->volume, 0.3f) << "this form always applies its settings";
    EXPECT_EQ(Starts("ding"), 2);
    game->StepSeconds(0.6f);
    EXPECT_EQ(go->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(go));
    EXPECT_FALSE(audio->levelAudios().contains("ding"));
}

TEST_F(MgrAudioTest, SourceDestroyedBySomeoneElseCountsAsUntracked) {
    AudioSource* s = audio->Play("loop", true, 1, 1);
    // Destroyed without telling the manager, whose entry then points at a dead source. Lookups
    // must treat that as no entry, and the next Play must make a new source.
    DestroyImmediate(&s->gameObject());
    EXPECT_FALSE(audio->IsPlaying("loop"));
    EXPECT_EQ(audio->GetAudio("loop"), nullptr);
    AudioSource* fresh = audio->Play("loop", true, 1, 1);
    ASSERT_NE(fresh, nullptr);
    // Asked before GetAudio, because GetAudio pauses the source and the answer would change.
    EXPECT_TRUE(audio->IsPlaying("loop"));
    EXPECT_EQ(audio->GetAudio("loop"), fresh);
    EXPECT_FALSE(fresh->isPlaying()) << "GetAudio pauses what it returns";
}

TEST_F(MgrAudioTest, RandomPlayLoopsTrackedAndOneShotsUntracked) {
    ASSERT_NE(audio->RandomPlay({"loop"}, true), nullptr);
    EXPECT_TRUE(audio->levelAudios().contains("loop"));
    ASSERT_NE(audio->RandomPlay({"ding"}, false), nullptr);
    EXPECT_FALSE(audio->levelAudios().contains("ding"));
    EXPECT_EQ(SoundObjects("ding"), 1);
    // An empty list has nothing to draw from: null comes back with one warning.
    EXPECT_EQ(audio->RandomPlay({}, false), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "empty"), 1);
    std::set<std::string> drawn;
    // With two equally likely clips, the chance that 40 draws miss one of them is 2 in 2^40, so
    // the test does not fail by bad luck.
    for (int i = 0; i < 40; ++i)
        if (AudioSource* s = audio->RandomPlay({"ding", "thud"}, false)) drawn.insert(s->clip->name());
    EXPECT_EQ(drawn, (std::set<std::string>{"ding", "thud"}));
}

}  // namespace
}  // namespace dino::test
