#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/reflect/Registry.h"

using namespace dino;

namespace {

// A character with the prompt's animations: "chuxian" (appear, 1 s), "xipaizi" (hold the sign,
// 0.5 s a pass) and "yaotou" (shake the head, 0.75 s). Frames are 1/8 s, so every time is exact.
class SkeletonTest : public AnimFixture {
  protected:
    void SetUp() override {
        obj = SceneObject::Create("Rate");
        skel = obj->AddComponent<SkeletonAnimation>();
        skel->animationNames = {"chuxian", "xipaizi", "yaotou"};
        skel->animationDurations = {1.0f, 0.5f, 0.75f};
        skel->AddListener([this](SkeletonAnimation::EventKind k, int track, const std::string& name) {
            events.push_back(std::string(k == SkeletonAnimation::EventKind::Start ? "start " : "complete ") +
                             name + "@" + std::to_string(track));
        });
    }
    // Steps frames and returns the animation of track 0 after each.
    std::vector<std::string> Play(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrames(1);
            seen.push_back(skel->currentAnimation(0));
        }
        return seen;
    }

    SceneObject* obj = nullptr;
    SkeletonAnimation* skel = nullptr;
    std::vector<std::string> events;
};

TEST_F(SkeletonTest, QueuedLoopStartsWhenTheFirstEndsAndLoops) {
    ASSERT_TRUE(skel->SetAnimation(0, "chuxian", false));
    ASSERT_TRUE(skel->AddAnimation(0, "xipaizi", true, 0));
    EXPECT_EQ(skel->currentAnimation(0), "chuxian");
    const auto seen = Play(16);  // 2 s
    for (int i = 0; i < 7; ++i) EXPECT_EQ(seen[i], "chuxian") << "frame " << i + 1;
    for (int i = 7; i < 16; ++i) EXPECT_EQ(seen[i], "xipaizi") << "frame " << i + 1;
    EXPECT_TRUE(skel->IsLooping(0));
    EXPECT_FLOAT_EQ(skel->trackTime(0), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start chuxian@0", "complete chuxian@0", "start xipaizi@0",
                                                "complete xipaizi@0", "complete xipaizi@0"}));
}

TEST_F(SkeletonTest, QueueStartTimes) {
    // When the queued animation takes over, after the current one started, for each way of queueing.
    struct Case {
        const char* first;
        bool firstLoop;
        float delay;
        int framesBefore;  // frames played before queueing
        float want;        // seconds from the first one's start
    } cases[] = {
        {"chuxian", false, 0, 0, 1.0f},        // at its end
        {"chuxian", false, 0.25f, 0, 0.25f},   // a positive delay counts from its start
        {"chuxian", false, -0.25f, 0, 0.75f},  // before its end
        {"xipaizi", true, 0, 5, 1.0f},         // a loop: at the end of the pass under way
        {"chuxian", false, 0, 12, 1.5f},       // already finished: from the moment it is queued
    };
    for (const Case& c : cases) {
        skel->SetAnimation(0, c.first, c.firstLoop);
        engine.RunFrames(c.framesBefore);
        skel->AddAnimation(0, "yaotou", false, c.delay);
        int frames = c.framesBefore;
        while (skel->currentAnimation(0) != "yaotou" && frames < 40) {
            engine.RunFrames(1);
            ++frames;
        }
        const float started = frames * kFrame - skel->trackTime(0);
        EXPECT_FLOAT_EQ(started, c.want) << c.first << " delay " << c.delay << " after " << c.framesBefore;
    }
}

TEST_F(SkeletonTest, SetAnimationDropsTheQueue) {
    skel->SetAnimation(0, "chuxian", false);
    skel->AddAnimation(0, "xipaizi", true, 0);
    engine.RunFrames(2);
    skel->SetAnimation(0, "yaotou", false);
    Play(16);
    EXPECT_EQ(skel->currentAnimation(0), "yaotou") << "a finished animation stays current";
    EXPECT_FALSE(skel->IsLooping(0));
}

TEST_F(SkeletonTest, AddOnAnEmptyTrackWaitsItsDelay) {
    skel->AddAnimation(1, "xipaizi", true, 0.5f);
    EXPECT_EQ(skel->currentAnimation(1), "");
    engine.RunFrames(3);
    EXPECT_EQ(skel->currentAnimation(1), "");
    engine.RunFrames(1);
    EXPECT_EQ(skel->currentAnimation(1), "xipaizi");
    EXPECT_EQ(skel->currentAnimation(0), "") << "tracks are independent";
}

TEST_F(SkeletonTest, UnknownNamesPlayNothing) {
    skel->SetAnimation(0, "chuxian", false);
    EXPECT_FALSE(skel->SetAnimation(0, "dance", true));
    EXPECT_FALSE(skel->AddAnimation(0, "dance", true, 0));
    EXPECT_FALSE(skel->SetAnimation(-1, "chuxian", true));
    EXPECT_EQ(skel->currentAnimation(0), "chuxian");
    EXPECT_EQ(WarningsContaining("\"dance\""), 2);
    EXPECT_EQ(WarningsContaining("track -1"), 1);
}

TEST_F(SkeletonTest, ListenersMayReplaceTheAnimation) {
    // The prompt's idle pattern: after each one-shot, queue the loop again.
    skel->AddListener([this](SkeletonAnimation::EventKind k, int track, const std::string& name) {
        if (k == SkeletonAnimation::EventKind::Complete && name == "yaotou") {
            skel->SetAnimation(track, "chuxian", false);
            skel->AddAnimation(track, "xipaizi", true, 0);
        }
    });
    skel->SetAnimation(0, "yaotou", false);
    Play(6);  // 0.75 s: yaotou completes and the listener starts chuxian
    EXPECT_EQ(skel->currentAnimation(0), "chuxian");
    EXPECT_FLOAT_EQ(skel->trackTime(0), 0) << "the replacement starts from its beginning";
    Play(9);
    EXPECT_EQ(skel->currentAnimation(0), "xipaizi");
}

TEST_F(SkeletonTest, DestroyedByAListenerStopsCleanly) {
    skel->AddListener([this](SkeletonAnimation::EventKind k, int, const std::string&) {
        if (k == SkeletonAnimation::EventKind::Complete) World::current->Destroy(obj);
    });
    skel->SetAnimation(0, "chuxian", false);
    skel->AddAnimation(0, "xipaizi", true, 0);
    Ref<SceneObject> ref(obj);
    engine.RunFrames(20);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "start xipaizi@0") << "nothing after the frame it went";
}

TEST_F(SkeletonTest, StartingAnimationFromTheFields) {
    // As a data file sets them: the object is inactive while its fields are read.
    auto* other = SceneObject::Create("Other");
    other->SetActive(false);
    auto* sk = other->AddComponent<SkeletonAnimation>();
    const char* fields[][2] = {{"animationNames", R"(["idle"])"},
                               {"animationDurations", "[1]"},
                               {"animationName", R"("idle")"},
                               {"loop", "true"},
                               {"timeScale", "2"}};
    for (auto& f : fields) {
        std::string error;
        EXPECT_TRUE(SetFieldJson(*sk, f[0], f[1], &error)) << f[0] << ": " << error;
    }
    other->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(sk->currentAnimation(0), "idle");
    EXPECT_TRUE(sk->IsLooping(0));
    EXPECT_FLOAT_EQ(sk->trackTime(0), 0.75f) << "twice as fast";
}

TEST_F(SkeletonTest, DrivesTheAnimatorStateOfTheSameName) {
    Clip("Animations/chuxian",
         R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
    Clip("Animations/xipaizi",
         R"({"length": 0.5, "curves": [{"property": "localPosition.x", "keys": [[0, 10], [0.5, 11]]}]})");
    Animator* anim = AddAnimator(*obj, Controller(R"({"default": "chuxian", "states": {
        "chuxian": {"clip": "Animations/chuxian"}, "xipaizi": {"clip": "Animations/xipaizi"}}})"));
    skel->SetAnimation(0, "chuxian", false);
    skel->AddAnimation(0, "xipaizi", true, 0);
    engine.RunFrames(4);
    EXPECT_EQ(anim->currentStateName(), "chuxian");
    engine.RunFrames(6);  // 1.25 s: xipaizi took over in the frame of 1 s
    EXPECT_EQ(anim->currentStateName(), "xipaizi");
    // The animator plays a state from the frame it is asked for, that frame included: 3 frames.
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10.75f);
    // The state's clip does not loop (it would hold 11); each pass of the loop restarts it, the
    // second one in the frame of 1.5 s.
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10.75f);
}

}  // namespace
