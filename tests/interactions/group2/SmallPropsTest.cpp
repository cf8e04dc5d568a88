#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "harness/HeadlessGame.h"
#include "interactions/group2/FireAudio.h"
#include "interactions/group2/SprayEffect.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody2D.h"

namespace dino::test {
namespace {

int Starts(const std::string& clip) {
    int n = 0;
    if (AudioModule* a = AudioModule::Find())
        for (const StartedClip& c : a->mixer().StartedSince(0)) n += c.name == clip;
    return n;
}

// A fire on screen (x 0) or far off it (x 60), with its sounds.
std::string Fire(float x) {
    return R"({ "id": "fire", "name": "Fire", "position": [)" + std::to_string(x) + R"(, 1],
        "components": [ { "type": "SpriteRenderer", "sprite": "Textures/mountain/barbecue_flame_0" },
                        { "type": "FireAudio", "_Visible": "#fire" } ] })";
}

class SmallPropsTest : public InteractionTest {
  protected:
    FireAudio* OpenFire(float x) {
        Load(Fire(x), -8);
        game.StepFrames(2);
        return game.Find("Fire").GetComponent<FireAudio>();
    }
};

// The fire's loop only while it is on screen: quiet for the small fire, full for the big one, one
// source for both; leaving the screen stops it and coming back does not restart it by itself.
TEST_F(SmallPropsTest, TheFireCracklesOnlyOnScreen) {
    FireAudio* fire = OpenFire(0);
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->m_Visible);
    MgrAudio* audio = App::MgrAudio();
    fire->FireIdle();
    ASSERT_TRUE(audio->IsPlaying("fire_b_loop"));
    AudioSource* loop = audio->levelAudios().at("fire_b_loop").get();
    ASSERT_TRUE(loop);
    EXPECT_FLOAT_EQ(loop->volume, FireAudio::kQuietVolume);
    fire->FireBigIdle();
    EXPECT_EQ(audio->levelAudios().at("fire_b_loop").get(), loop) << "one loop, louder";
    EXPECT_FLOAT_EQ(loop->volume, 1);
    fire->FireUp();
    fire->FireDown();
    EXPECT_EQ(Starts("fire_a"), 1);
    EXPECT_EQ(Starts("fire_c"), 1);

    game.Find("Fire").transform().setPosition({60, 1, 0});  // off screen
    game.StepFrames(2);
    EXPECT_FALSE(fire->m_Visible);
    EXPECT_FALSE(audio->IsPlaying("fire_b_loop"));
    game.Find("Fire").transform().setPosition({0, 1, 0});  // back
    game.StepFrames(2);
    EXPECT_TRUE(fire->m_Visible);
    EXPECT_FALSE(audio->IsPlaying("fire_b_loop")) << "not until a clip asks for it";
    fire->FireIdle();
    EXPECT_TRUE(audio->IsPlaying("fire_b_loop"));
}

// A fire never seen is silent, whatever its clip calls.
TEST_F(SmallPropsTest, AFireNeverSeenMakesNoSound) {
    FireAudio* fire = OpenFire(60);
    ASSERT_TRUE(fire);
    EXPECT_FALSE(fire->m_Visible);
    fire->FireIdle();
    fire->FireBigIdle();
    fire->FireUp();
    fire->FireDown();
    EXPECT_EQ(Starts("fire_b_loop") + Starts("fire_a") + Starts("fire_c"), 0);
}

// The barbecue's own fire: its clips call the loop as it burns on screen, and the flare's sounds.
TEST_F(SmallPropsTest, TheBarbecueFiresClipsCallItsSounds) {
    Load(R"({ "template": "Prefabs/Mountain/barbecue", "name": "Barbecue", "position": [0, 0] })", -8);
    game.StepSeconds(1);  // the small flicker's next round, now that the fire has been seen
    ASSERT_TRUE(App::MgrAudio()->IsPlaying("fire_b_loop"));
    EXPECT_FLOAT_EQ(App::MgrAudio()->levelAudios().at("fire_b_loop")->volume, FireAudio::kQuietVolume);
    game.Find("Barbecue/Fire").GetComponent<Animator>()->Play("Fire_Up");
    game.StepSeconds(0.5f);
    EXPECT_EQ(Starts("fire_a"), 1);
    EXPECT_FLOAT_EQ(App::MgrAudio()->levelAudios().at("fire_b_loop")->volume, 1);
}

// The diplodocus room on screen: the ball is flicked up and caught (its two sounds, copies that may
// overlap), and the head blinks every 3 to 5 s.
TEST_F(SmallPropsTest, TheDiplodocusPlaysWithItsBallAndBlinks) {
    Load(R"({ "template": "Prefabs/Mountain/diplodocus", "name": "Diplodocus", "position": [0, 0] })", -6);
    Animator* head = game.Find("Diplodocus/Diplodocus/Neck/Head").GetComponent<Animator>();
    ASSERT_TRUE(head);
    int blinks = 0;
    std::string last = head->currentStateName();
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.StepFrames(1);
        const std::string now = head->currentStateName();
        if (now != last && now == "Diplodocus_BlinkEye") ++blinks;
        last = now;
    }
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 5);
    EXPECT_GE(Starts("kick_ball"), 2);
    EXPECT_GE(Starts("rubber_ball"), 2);
}

// The spray on screen: at the top of the spout each drop is let go with its splash and falls; the
// spray's own clip puts them back, kinematic, before the next spout lets them go again.
TEST_F(SmallPropsTest, TheSprayLetsItsDropsFallAndPutsThemBack) {
    Load(R"({ "template": "Prefabs/Mountain/spray", "name": "Spray", "position": [0, 0.2] })", -6);
    SceneObject& left = game.Find("Spray/DropLeft");
    SceneObject& right = game.Find("Spray/DropRight");
    RigidBody2D* l = left.GetComponent<RigidBody2D>();
    RigidBody2D* r = right.GetComponent<RigidBody2D>();
    ASSERT_TRUE(l && r);
    const float home = right.transform().position().y;
    ASSERT_TRUE(game.StepUntil([&] { return !r->isKinematic(); }, 2));
    EXPECT_TRUE(l->isKinematic()) << "the right one first";
    EXPECT_EQ(Starts("water-splash_out"), 1);
    ASSERT_TRUE(game.StepUntil([&] { return !l->isKinematic(); }, 0.5f));
    EXPECT_EQ(Starts("water-splash_in"), 1);
    game.StepSeconds(0.5f);
    EXPECT_LT(right.transform().position().y, home - 0.3f) << "falling";
    ASSERT_TRUE(game.StepUntil([&] { return r->isKinematic(); }, 3.2f)) << "put back for the next spout";
    EXPECT_NEAR(right.transform().position().y, home, 1e-3f);
    ASSERT_TRUE(game.StepUntil([&] { return !r->isKinematic(); }, 0.3f)) << "and let go again";
}

// SprayEffect only ever lets go: called again, a falling drop stays dynamic.
TEST_F(SmallPropsTest, SprayEffectNeverMakesADropKinematic) {
    Load(R"({ "template": "Prefabs/Mountain/spray", "name": "Spray", "position": [60, 0.2] })", -6);
    SprayEffect* spray = game.Find("Spray/Jet").GetComponent<SprayEffect>();
    ASSERT_TRUE(spray);
    RigidBody2D* r = spray->_Right->GetComponent<RigidBody2D>();
    RigidBody2D* l = spray->_Left->GetComponent<RigidBody2D>();
    for (int i = 0; i < 2; ++i) {
        spray->RightSprayEffect();
        EXPECT_FALSE(r->isKinematic());
        EXPECT_TRUE(l->isKinematic());
    }
    spray->LeftSprayEffect();
    EXPECT_FALSE(l->isKinematic());
}

// Resources without the fire's loop: the audio manager gives no source, and the fire sets no
// volume on it (it used to crash there); the one-shots still play.
class FireWithoutItsLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path built = std::filesystem::path(DINO_BINARY_DIR) / "Resources";
        root = std::filesystem::temp_directory_path() / ("dino_fire_no_loop_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Audios");
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().filename() != "Audios")
                std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& clip : std::filesystem::directory_iterator(built / "Audios"))
            if (clip.path().stem().string().rfind("fire_b_loop", 0) != 0)
                std::filesystem::create_symlink(clip.path(), root / "Audios" / clip.path().filename());
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(FireWithoutItsLoop, SetsNoVolumeOnAMissingSource) {
    game = std::make_unique<HeadlessGame>(HarnessOptions{.resources = root});
    ASSERT_TRUE(game->LoadSceneText(InteractionScene(Fire(0), -8)));
    game->StepFrames(2);
    FireAudio* fire = game->Find("Fire").GetComponent<FireAudio>();
    ASSERT_TRUE(fire && fire->m_Visible);
    fire->FireIdle();
    fire->FireBigIdle();
    EXPECT_FALSE(App::MgrAudio()->IsPlaying("fire_b_loop"));
    fire->FireUp();
    EXPECT_EQ(Starts("fire_a"), 1);
}

}  // namespace
}  // namespace dino::test
