#include "interactions/group3/PanicMiceEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness/LogLines.h"
#include "interactions/group3/PlayerSurprised.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"

namespace dino::test {
namespace {

// The nook's room with its origin at 0: the nook at 1.5, the mice's area 0.5 .. 2.5, the startle
// area -0.9 .. 3.9.
const char* const kRoom =
    R"({ "template": "Prefabs/SkyIsland/panicmice", "name": "PanicMice", "position": [0, 0] })";

// Sounds started so far by that name, one-shots that overlap (MultPlay) included.
int Starts(const std::string& clip) {
    int n = 0;
    if (AudioModule* a = AudioModule::Find())
        for (const StartedClip& c : a->mixer().StartedSince(0)) n += c.name == clip;
    return n;
}

bool AnyGrumble() {
    return Starts("m_en_1") + Starts("m_en_2") + Starts("m_en_3") > 0;
}

class PanicMiceTest : public InteractionTest {
  protected:
    void LoadRoom(float playerX, const std::string& more = {}) {
        Load(std::string(kRoom) + more, playerX);
        Bind(game);
    }
    void Bind(HeadlessGame& g) {
        mice = g.Find("PanicMice/Mice").GetComponent<PanicMiceEvent>();
        surprised = g.Find("PanicMice/Startle").GetComponent<PlayerSurprised>();
        drag = g.Find("Player").GetComponent<PlayerDragObject>();
        ASSERT_TRUE(mice && surprised && drag);
    }
    SceneObject* MiceLoad() const { return mice->_LoadMiceParent->FindChild("mice_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    bool Startled() const { return control->_State == State::Surprised; }

    PanicMiceEvent* mice = nullptr;
    PlayerSurprised* surprised = nullptr;
    PlayerDragObject* drag = nullptr;
};

// From either side: the mice run away from the dinosaur, squeak up and down and are unloaded; the
// dinosaur freezes, grumbles and is given back to the child 2.5 s after the startle.
struct Pass {
    const char* name;
    float startX;
    bool toRight;
    float miceScaleX;
};

class PanicMicePass : public PanicMiceTest, public ::testing::WithParamInterface<Pass> {};

TEST_P(PanicMicePass, MiceRunTheDinosaurIsStartledAndGivenBack) {
    const Pass pass = GetParam();
    LoadRoom(pass.startX);
    ASSERT_TRUE(WalkUntil(pass.toRight, [&] { return MiceLoad() != nullptr; }));
    SceneObject* load = MiceLoad();
    EXPECT_FLOAT_EQ(load->transform().localScale().x, pass.miceScaleX) << "fleeing from the dinosaur";
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(), "Mice_Panic");
    EXPECT_EQ(Starts("mouse_up"), 1);

    ASSERT_TRUE(game.StepUntil([&] { return Startled(); }, 0.2f));
    EXPECT_FALSE(InControl());
    EXPECT_FALSE(drag->_Move) << "pinned while startled";
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(surprised->_Index, 2);

    game.StepSeconds(PlayerSurprised::kGrumbleDelay - 0.1f);
    EXPECT_FALSE(AnyGrumble());
    EXPECT_TRUE(Startled());
    ASSERT_TRUE(game.StepUntil([&] { return !MiceLoad(); }, 0.5f)) << "unloaded 1.3 s after they ran";
    EXPECT_EQ(Starts("mouse_down"), 1);
    ASSERT_TRUE(game.StepUntil(AnyGrumble, 0.3f));
    EXPECT_FALSE(InControl());

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, PlayerSurprised::kRestDelay + 0.1f));
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(drag->_Move);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PanicMicePass,
                         ::testing::Values(Pass{"FromTheWest", -3, true, 1},
                                           Pass{"FromTheEast", 3, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dropped into the mice's area (not walking): the mice stay in their hole, nothing startles.
TEST_F(PanicMiceTest, ADroppedDinosaurWakesNoMice) {
    LoadRoom(-5);
    player->transform().setPosition({1.5f, kStandY + 0.3f, 0});
    control->_State = State::DragEnd;
    game.StepSeconds(1);
    EXPECT_FALSE(MiceLoad());
    EXPECT_EQ(surprised->_Index, 0);
    EXPECT_FALSE(Startled());
    EXPECT_TRUE(InControl());
}

// A second pass through the mice without leaving the startle area raises _Index to 3 and does not
// startle again.
TEST_F(PanicMiceTest, TwoPassesWithinTheStartleAreaStartleOnce) {
    LoadRoom(-4);
    ASSERT_TRUE(WalkUntil(true, [&] { return Startled(); }));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -0.5f; }));
    ASSERT_EQ(surprised->_Index, 2) << "still in the startle area";
    ASSERT_TRUE(WalkUntil(true, [&] { return surprised->_Index == 3; }));
    control->_State = State::Walk;
    control->_Right = true;
    game.StepSeconds(0.5f);
    EXPECT_FALSE(Startled());
    EXPECT_TRUE(InControl());
}

// Walking on out of the startle area re-arms it: the way back through the nook startles again.
TEST_F(PanicMiceTest, LeavingTheStartleAreaReArmsIt) {
    LoadRoom(-4);
    ASSERT_TRUE(WalkUntil(true, [&] { return Startled(); }));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > 4.6f; }));
    EXPECT_EQ(surprised->_Index, 0);
    game.StepSeconds(1);  // the first mice are gone
    EXPECT_TRUE(WalkUntil(false, [&] { return Startled(); }));
    EXPECT_EQ(surprised->_Index, 2);
}

// Carried through the startle area with a startle due: nothing while _IsMove holds; let go with
// the feet still in it, the dinosaur is startled.
TEST_F(PanicMiceTest, ACarriedDinosaurIsStartledOnlyOnceLetGo) {
    LoadRoom(-5);
    surprised->_Index = 1;
    drag->_IsMove = true;
    player->transform().setPosition({-0.4f, kStandY, 0});  // in the startle area, short of the mice's
    game.StepSeconds(0.5f);
    EXPECT_FALSE(Startled());
    EXPECT_EQ(surprised->_Index, 1);
    drag->_IsMove = false;
    control->_State = State::DragEnd;
    EXPECT_TRUE(game.StepUntil([&] { return Startled(); }, 0.2f));
}

// Another interaction walking the dinosaur past the nook (the system in control): the mice may
// run, but the walk is not taken over.
TEST_F(PanicMiceTest, AWalkOfTheSystemIsNotTakenOver) {
    LoadRoom(-4);
    control->_ControlMode = ControlMode::SystemControl;
    control->_Right = true;
    control->_State = State::Walk;
    ASSERT_TRUE(game.StepUntil([&] { return player->transform().position().x > 0.3f; }, 3));
    EXPECT_EQ(surprised->_Index, 1) << "the mice ran";
    EXPECT_EQ(control->_State, State::Walk);
    EXPECT_TRUE(control->_Right);
    EXPECT_TRUE(drag->_Move);
}

// With Before, the load object's sprite and its first two children's go in front of the dinosaur;
// a load object with a single child is warned about and only that child is raised.
TEST_F(PanicMiceTest, BeforeRaisesTheMiceAndCopesWithTooFewChildren) {
    LoadRoom(-5, R"(,
        { "name": "Lone", "components": [ { "type": "SpriteRenderer", "sortingOrder": 34 } ],
          "children": [ { "name": "MouseA", "components": [ { "type": "SpriteRenderer", "sortingOrder": 33 } ] } ] })");
    mice->_OR = PanicMiceEvent::OR::Before;
    SceneObject& lone = game.Find("Lone");
    LogLines log;
    mice->OnMiceArrived(&lone, -5);
    EXPECT_EQ(lone.GetComponent<SpriteRenderer>()->sortingOrder, PanicMiceEvent::kLoadOrder);
    EXPECT_EQ(game.Find("Lone/MouseA").GetComponent<SpriteRenderer>()->sortingOrder,
              PanicMiceEvent::kMiceOrder);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has 1 children"), 1);
    EXPECT_EQ(mice->m_Mice.get(), &lone);
}

// Resources without the mice's template: a warning, no mice; the startle still comes and the
// dinosaur, shown throughout, is given back as usual.
class PanicMiceWithoutTheirTemplate : public PanicMiceTest {
  protected:
    void SetUp() override {
        const std::filesystem::path built = std::filesystem::path(DINO_BINARY_DIR) / "Resources";
        root = std::filesystem::temp_directory_path() / ("dino_no_mice_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Prefabs");
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().filename() != "Prefabs")
                std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(built / "Prefabs"))
            if (entry.path().filename().string().rfind("mice_load", 0) != 0)
                std::filesystem::create_symlink(entry.path(), root / "Prefabs" / entry.path().filename());
    }
    void TearDown() override {
        other.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<HeadlessGame> other;
};

TEST_F(PanicMiceWithoutTheirTemplate, WarnsAndStillGivesTheDinosaurBack) {
    LogLines log;
    other = std::make_unique<HeadlessGame>(HarnessOptions{.resources = root});
    ASSERT_TRUE(other->LoadSceneText(InteractionScene(kRoom, -4)));
    other->StepFrames(1);
    player = &other->Find("Player");
    control = player->GetComponent<Player_Controller>();
    Bind(*other);
    control->_Right = true;
    control->_State = State::Walk;
    ASSERT_TRUE(other->StepUntil([&] { return Startled(); }, 3));
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"mice_load\" could not be made"), 1);
    EXPECT_FALSE(MiceLoad());
    ASSERT_TRUE(other->StepUntil([&] { return InControl(); }, 3));
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(control->figureShown());
    EXPECT_TRUE(drag->_Move);
}

}  // namespace
}  // namespace dino::test
