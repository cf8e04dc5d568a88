/*
 * Drives SpriteAnimation step by step and compares what the sprite shows with lists of frame
 * names, times and warnings. Each test starts with one flag, and the table tests make a further
 * one per case. Fields are set before the first step, because the script starts only then and
 * reads them. After that Shown or UntilChange steps the game and reads the sprite back, and
 * Warnings counts what the log says about the flag. These helpers look at the newest flag alone,
 * through the flag, sprite and anim members that MakeFlag replaces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BehaviourKit.h"
#include "behaviours/SpriteAnimation.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace dino::test {
namespace {

using Names = std::vector<std::string>;

// Flags whose atlas holds three frames named fly_* (given out of order) among other sprites.
class SpriteAnimationTest : public BehaviourTest {
  protected:
    // Runs before the test body, so a test can still change the flag's fields ahead of its first
    // step.
    SpriteAnimationTest() { MakeFlag("Flag"); }

    // A new flag (the one before is left alone); its script starts on the next frame.
    void MakeFlag(const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        flag = name;
        sprite = o->AddComponent<UISprite>();
        std::map<std::string, Rect, std::less<>> rects;
        // "leaf" and "a_fly" are the sprites that the prefix "fly_" must leave out. All rects are
        // alike, since the tests read names and not pictures.
        for (const char* n : {"fly_2", "leaf", "fly_0", "a_fly", "fly_1"}) rects[n] = {0, 0, 4, 4};
        sprite->atlas = std::make_shared<UIAtlas>(Texture::Solid(Color::White(), 16, 16), rects);
        anim = o->AddComponent<SpriteAnimation>();
        anim->m_Prefix = "fly_";
    }

    // What shows, frame by frame for `seconds`, each change once ("-" while hidden), at most `cap`.
    Names Shown(float seconds, size_t cap = 100) {
        Names out;
        // Runs until one entry more than `cap` is seen, then drops that entry, so the last one
        // kept has been shown in full. A looping flag with a cap of 5 stops at its sixth change
        // instead of using up all the seconds.
        for (float t = 0; t < seconds && out.size() <= cap; t += 0.02f) {
            game.StepFrames(1);
            const std::string now = sprite->alpha == 0 ? "-" : sprite->spriteName;
            if (out.empty() || out.back() != now) out.push_back(now);
        }
        if (out.size() > cap) out.pop_back();
        return out;
    }
    // Seconds until the shown frame next changes.
    float UntilChange(float limit = 3) {
        // Watches the name alone, so a sprite turning opaque is no change. The result is a whole
        // number of 0.02 s steps, and about `limit` if nothing changes.
        const std::string was = sprite->spriteName;
        float t = 0;
        while (sprite->spriteName == was && t < limit) {
            game.StepFrames(1);
            t += 0.02f;
        }
        return t;
    }
    // With no text it counts every warning about this flag. The quoted name keeps flags of earlier
    // cases out, so each case needs a name of its own.
    int Warnings(const std::string& text = {}) const {
        return log.Count(LogLevel::Warning, "SpriteAnimation on '" + flag + "': " + text);
    }

    std::string flag;
    UISprite* sprite = nullptr;
    SpriteAnimation* anim = nullptr;
};

// Caps of 10 are above what those cases can show, so they run the full 1.5 s and prove that
// nothing follows the last entry. Caps of 5 and 6 cut a loop off.
TEST_F(SpriteAnimationTest, PassesPlayTheirFramesInNameOrder) {
    struct Case {
        const char* what;
        std::function<void(SpriteAnimation&)> setUp;
        size_t cap;
        Names shown;
        bool playingAfter;
        Names frames = {"fly_0", "fly_1", "fly_2"};
    } cases[] = {
        {"loops by default", [](SpriteAnimation&) {}, 5, {"fly_0", "fly_1", "fly_2", "fly_0", "fly_1"}, true},
        {"Empty: once, then gone",
         [](SpriteAnimation& a) { a.m_LastFrameType = LastFrameType::Empty; },
         10,
         {"fly_0", "fly_1", "fly_2", "-"},
         false},
        {"FirstFrame: once, then at rest on frame 0",
         [](SpriteAnimation& a) { a.m_LastFrameType = LastFrameType::FirstFrame; },
         10,
         {"fly_0", "fly_1", "fly_2", "fly_0"},
         false},
        {"one frame never advances",
         [](SpriteAnimation& a) { a.m_Prefix = "leaf"; },
         10,
         {"leaf"},
         true,
         {"leaf"}},
        {"backwards from 0: the last first, then again from the start frame",
         [](SpriteAnimation& a) {
             a.m_AutoPlay = false;
             // The first backward pass ignores this and gives 2, 1, 0; the passes after it begin
             // here and give 1, 0, then 1 again.
             a.m_StartFrame = 1;
             a.Play(false);
         },
         6,
         {"fly_2", "fly_1", "fly_0", "fly_1", "fly_0", "fly_1"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFlag(c.what);
        c.setUp(*anim);
        EXPECT_EQ(Shown(1.5f, c.cap), c.shown);
        EXPECT_EQ(anim->m_IsPlaying(), c.playingAfter);
        EXPECT_EQ(anim->_SpriteNames, c.frames);
        // No case sets durations, so the script has filled the empty list with 0.1 for each frame
        // it found.
        EXPECT_EQ(anim->m_FixedDeltas, std::vector<float>(c.frames.size(), 0.1f));
        EXPECT_EQ(Warnings(), 0);
    }
}

TEST_F(SpriteAnimationTest, EachFrameLastsItsDurationAndTheDelayComesFirst) {
    game.StepFrames(1);
    // Throws away the rest of the first frame, which had already begun, so that the next call
    // measures a whole one.
    UntilChange();
    const float second = UntilChange();
    EXPECT_GE(second, 0.1f - 1e-4f);
    EXPECT_LE(second, 0.12f + 1e-4f) << "0.1 s a frame, give or take the frame that passes it";

    anim->m_Delay = 1;
    anim->Disappear();
    anim->Play(true);
    EXPECT_TRUE(anim->m_IsHide());
    game.StepSeconds(0.96f);
    EXPECT_TRUE(anim->m_IsHide()) << "still waiting";
    // The name is already that of the first frame while the delay runs; only the alpha keeps it
    // from showing.
    EXPECT_EQ(sprite->spriteName, "fly_0");
    game.StepSeconds(0.06f);
    EXPECT_FALSE(anim->m_IsHide()) << "opaque after the delay";
    // 0.96 + 0.06 = 1.02 s have passed since Play, so the first frame, due to end at 1 + 0.1 s,
    // should change 0.08 or 0.10 s from here.
    const float delayed = UntilChange() + 1.02f;
    EXPECT_GE(delayed, 1.1f - 1e-4f);
    EXPECT_LE(delayed, 1.12f + 1e-4f) << "the first frame lasts the delay longer";
}

// Bad authoring is played around with one warning naming the object, however often it bites.
TEST_F(SpriteAnimationTest, BadFramesAndDurationsAreSaidOnceAndPlayedAround) {
    struct Case {
        const char* what;
        std::function<void(SpriteAnimation&)> setUp;
        std::function<void(SpriteAnimation&)> act;  // after the first frame
        Names shown;
        const char* said;
        bool playingAfter;
    } cases[] = {
        {"no frame has the prefix",
         [](SpriteAnimation& a) { a.m_Prefix = "none_"; },
         [](SpriteAnimation& a) {
             // Each of these calls meets the empty frame list again, and still the flag may warn
             // only once.
             a.Stop();
             a.Stop(2);
             a.Play(false);
             a.Play(true);
         },
         {""},
         "its atlas has no sprite named 'none_...'",
         false},
        {"a start frame past the end",
         [](SpriteAnimation& a) { a.m_StartFrame = 7; },
         [](SpriteAnimation& a) { a.Play(true); },
         {"fly_2"},
         "start frame 7 is outside its 3 frames",
         true},
        {"fewer durations than frames",
         [](SpriteAnimation& a) { a.m_FixedDeltas = {0.3f}; },
         [](SpriteAnimation&) {},
         {"fly_0", "fly_1", "fly_2", "fly_0", "fly_1", "fly_2"},
         "1 durations for 3 frames",
         true},
        {"a stop frame out of range",
         [](SpriteAnimation&) {},
         [](SpriteAnimation& a) {
             // The single warning quotes -1, from the first call, while the frame left showing
             // comes from the second: 5 is past the end, so the last frame stays.
             a.Stop(-1);
             a.Stop(5);
         },
         {"fly_2"},
         "stop frame -1 is outside its 3 frames",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFlag(c.what);
        c.setUp(*anim);
        // Lets the script start and collect its frames before the case acts on it.
        game.StepFrames(1);
        c.act(*anim);
        EXPECT_EQ(Shown(1.5f, c.shown.size()), c.shown);
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(Warnings(c.said), 1);
        EXPECT_EQ(anim->m_IsPlaying(), c.playingAfter);
    }
}

TEST_F(SpriteAnimationTest, AFrameWithoutADurationLastsTheDefault) {
    anim->m_FixedDeltas = {0.3f};
    anim->m_DefaultDelta = 0.2f;
    game.StepFrames(1);
    const float first = UntilChange() + 0.02f;  // the frame that started it counted too
    const float second = UntilChange();
    const float third = UntilChange();
    // Time is seen in steps of 0.02 s, so 0.3 s reads as 0.30 or 0.32 and 0.2 s as 0.20 or 0.22.
    // The middle value with 0.015 either way accepts both.
    EXPECT_NEAR(first, 0.31f, 0.015f);
    EXPECT_NEAR(second, 0.21f, 0.015f);
    EXPECT_NEAR(third, 0.21f, 0.015f);
    EXPECT_EQ(anim->m_FixedDeltas, std::vector<float>{0.3f}) << "authored durations stay as they are";
}

}  // namespace
}  // namespace dino::test
