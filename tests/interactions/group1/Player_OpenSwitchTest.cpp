#include "interactions/group1/Player_OpenSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

constexpr int kIceCream = 0, kCake = 1, kCheese = 2, kSpaceCraft = 3, kRockets = 4;
const char* const kProductNames[] = {"IceCream", "Cake", "Cheese", "SpaceCraft", "Rockets"};

// The printer's room with its middle at the origin; `set` changes objects inside it.
std::string Room(const std::string& set = "") {
    return R"({ "template": "Prefabs/Forest/printer", "name": "Printer", "position": [0, 0])" +
           (set.empty() ? "" : ", \"set\": " + set) + " }";
}

class OpenSwitchTest : public InteractionTest {
  protected:
    void SetUp() override { LoadRoom(); }
    void LoadRoom(const std::string& set = "") {
        Load(Room(set), -6);  // the dinosaur comes from the left
        room = &game.Find("Printer");
        open = room->GetComponent<Player_OpenSwitch>();
        ASSERT_TRUE(open);
        button = room->FindChild("Button");
        eatButton = room->FindChild("EatButton");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    SceneObject* PrintLoad() const { return room->FindChild("openswitch_load(Clone)"); }
    SceneObject* EatLoad(const char* side) const {
        return room->FindChild(side)->FindChild("player_eatfood_load(Clone)");
    }
    SceneObject* Product() const { return open->m_EatGo.get(); }
    bool PrinterShown() const {
        for (const Ref<SpriteRenderer>& sprite : open->_ScenePropSps)
            if (!sprite || !sprite->enabled()) return false;
        return true;
    }
    Vector3 At(const char* child) const { return room->FindChild(child)->transform().position(); }

    // The next draw of the random source picks `wanted` (nothing else draws while the dinosaur is
    // hidden in the print).
    static void DrawNext(int wanted) {
        for (uint32_t seed = 1;; ++seed) {
            Random::Seed(seed);
            if (Random::Range(0, Player_OpenSwitch::kPropCount) != wanted) continue;
            Random::Seed(seed);
            return;
        }
    }
    void WalkToThePrinter() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
    }
    // Walks in, taps (or drops onto) the printer's hint and plays the print to the end: the
    // product `wanted` stands beside the printer and the child has control.
    void Print(int wanted, bool byTap = true) {
        WalkToThePrinter();
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position());  // as a finger lets it go
            control->_State = State::DragEnd;
        }
        ASSERT_TRUE(game.StepUntil([&] { return PrintLoad() != nullptr; }, 5));
        DrawNext(wanted);
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
        ASSERT_TRUE(Product());
        ASSERT_EQ(open->n, wanted);
    }
    // Taps the product's hint, from where the dinosaur stands.
    void TapTheProduct() {
        game.StepSeconds(0.3f);
        ASSERT_TRUE(ColliderOn(*eatButton));
        Tap(*eatButton);
    }

    SceneObject* room = nullptr;
    Player_OpenSwitch* open = nullptr;
    SceneObject* button = nullptr;
    SceneObject* eatButton = nullptr;
};

// ---- printing -------------------------------------------------------------------------------------

class PrintStart : public OpenSwitchTest, public ::testing::WithParamInterface<bool> {};

// The road of a print, by a tap and by a drop onto the hint: the dinosaur walks to the switch and
// gives way to the load object while the printer's sprites are hidden; the printer's clip makes the
// product, brings it out beside the printer and gives the child control back at the switch, with
// the product's hint shown and the printer's hidden; then the load object goes and the printer is
// back, and the product stays (the clip's delayed destroy at its end spares it).
TEST_P(PrintStart, PrintsAProductAndGivesControlBackAtTheSwitch) {
    WalkToThePrinter();
    if (GetParam()) {
        Tap(*button);
    } else {
        player->transform().setPosition(button->transform().position());
        control->_State = State::DragEnd;
    }
    ASSERT_TRUE(game.StepUntil([&] { return PrintLoad() != nullptr; }, 5));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(PrinterShown());
    EXPECT_EQ(room->GetComponent<Animator>()->currentStateName(), "Player_OpenSwitch");
    EXPECT_EQ(PrintLoad()->GetComponent<Animator>()->currentStateName(), "Player_OpenSwitch");
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("simple-confirm-button"); }, 2)) << "the switch";
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("3d_print"); }, 1)) << "the printing";
    ASSERT_TRUE(game.StepUntil([&] { return open->m_Prop.get() != nullptr; }, 2));
    EXPECT_EQ(open->m_Prop->transform().parent(), &room->FindChild("PropPos")->transform())
        << "in the printer";
    EXPECT_FALSE(Product());

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, At("PrintPos").x, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, At("PrintPos").y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "facing the printer";
    EXPECT_EQ(control->_State, State::Stop);
    ASSERT_TRUE(Product());
    EXPECT_EQ(Product()->name(), std::string(kProductNames[open->n]) + "(Clone)");
    EXPECT_EQ(Product()->transform().parent(), &room->transform());
    EXPECT_TRUE(Near(Product()->transform().position(), At("PropPos"), 1e-3f));
    EXPECT_TRUE(ColliderOn(*eatButton));
    EXPECT_FALSE(ColliderOn(*button)) << "no print while a product is out";
    EXPECT_TRUE(open->m_OpenPassiveTrigger);

    game.StepSeconds(0.5f);
    EXPECT_FALSE(PrintLoad()) << "released";
    EXPECT_TRUE(PrinterShown());
    EXPECT_TRUE(Product()) << "the product stays";
    EXPECT_TRUE(follow->_IsFollow);
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, PrintStart, ::testing::Bool());

// Standing at the printer with a product out shows no printer hint, walking away and back included.
TEST_F(OpenSwitchTest, NoPrinterHintWhileAProductIsOut) {
    Print(kCheese);
    game.StepSeconds(0.5f);
    EXPECT_FALSE(ColliderOn(*button));
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -4; }));
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > -2.2f; }));
    game.StepSeconds(0.3f);
    EXPECT_FALSE(ColliderOn(*button));
    EXPECT_EQ(AlphaOf(*button), 0);
}

// A product that leaves every camera's view goes with its hint; the printer can print again.
TEST_F(OpenSwitchTest, AProductOutOfViewGoesAndThePrinterIsFreeAgain) {
    Print(kSpaceCraft);  // a toy: it is watched by its first child
    ASSERT_TRUE(WalkUntil(
        false, [&] { return !Product(); }, 8))
        << "far enough to the left";
    EXPECT_FALSE(ColliderOn(*eatButton));
    game.StepFrames(1);
    EXPECT_FALSE(room->FindChild("SpaceCraft(Clone)")) << "destroyed";
    ASSERT_TRUE(WalkUntil(
        true, [&] { return ColliderOn(*button); }, 8));
}

// ---- the product ------------------------------------------------------------------------------------

struct FoodCase {
    const char* name;
    int product;
    float standX;  // where the dinosaur stands when it taps (relative to the product)
    const char* side;
    const char* loadParent;
    float facing;
};

class EatFood : public OpenSwitchTest, public ::testing::WithParamInterface<FoodCase> {};

// A food is eaten from the side the dinosaur is on (right at the product's x counts as right): it
// walks there, the double eats while the dinosaur is hidden, the food goes at the bite, and the
// dinosaur stands where it was stopped, under the child's control.
TEST_P(EatFood, WalksToItsSideAndEatsIt) {
    const FoodCase& c = GetParam();
    Print(c.product);
    player->transform().setPosition(Product()->transform().position() + Vector3{c.standX, kStandY, 0});
    game.StepSeconds(0.3f);
    TapTheProduct();
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(ColliderOn(*eatButton));
    ASSERT_TRUE(game.StepUntil([&] { return EatLoad(c.loadParent) != nullptr; }, 5));
    const Vector3 stand = At(c.side);
    EXPECT_NEAR(player->transform().position().x, stand.x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, c.facing);
    game.StepSeconds(0.2f);
    EXPECT_FALSE(player->activeSelf());
    const std::string state = EatLoad(c.loadParent)->GetComponent<Animator>()->currentStateName();
    EXPECT_TRUE(state == "Player_EatFood01" || state == "Player_EatFood02" || state == "Player_EatFood03")
        << state;
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("dino_eat"); }, 1)) << "the bite";
    ASSERT_TRUE(game.StepUntil([&] { return !Product(); }, 1)) << "eaten";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, stand.x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, c.facing);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(open->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(EatLoad(c.loadParent)) << "released";
    EXPECT_FALSE(room->FindChild(std::string(kProductNames[c.product]) + "(Clone)"));
}

INSTANTIATE_TEST_SUITE_P(Sides, EatFood,
                         ::testing::Values(FoodCase{"FromTheLeft", kIceCream, -2.5f, "LeftPos", "EatLeft", 1},
                                           FoodCase{"FromTheRight", kCake, 2.0f, "RightPos", "EatRight", -1},
                                           FoodCase{"RightAtIt", kCheese, 0, "RightPos", "EatRight", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToyCase {
    const char* name;
    int product;
    float standX;
    float watchX;  // from the stand points' x: 1 further out
    float facing;
    float surprisedBy;  // seconds after the take-off begins
};

class LaunchToy : public OpenSwitchTest, public ::testing::WithParamInterface<ToyCase> {};

// A toy is watched from 1 beyond the food's stand point on the dinosaur's side: it takes off and the
// dinosaur, still shown, is surprised; then the toy is gone and the child has control.
TEST_P(LaunchToy, TakesOffWhileTheDinosaurWatchesSurprised) {
    const ToyCase& c = GetParam();
    Print(c.product);
    player->transform().setPosition(Product()->transform().position() + Vector3{c.standX, kStandY, 0});
    game.StepSeconds(0.3f);
    TapTheProduct();
    SceneObject* toy = Product();
    ASSERT_TRUE(game.StepUntil([&] { return !open->m_IsEat; }, 5));
    const float watch = (c.watchX < 0 ? At("LeftPos").x : At("RightPos").x) + c.watchX;
    EXPECT_NEAR(player->transform().position().x, watch, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, c.facing);
    EXPECT_FLOAT_EQ(toy->transform().localScale().x, c.facing) << "it flies off away from the dinosaur";
    game.StepSeconds(0.15f);
    const std::string start = std::string(kProductNames[c.product]) + "_Start";
    EXPECT_EQ(toy->children()[0]->GetComponent<Animator>()->currentStateName(), start);
    EXPECT_TRUE(game.StepUntil([&] { return control->_State == State::Surprised; }, c.surprisedBy + 0.1f));
    EXPECT_TRUE(player->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_FALSE(Product());
    EXPECT_EQ(control->_State, State::Stop);
    game.StepFrames(1);
    EXPECT_FALSE(room->FindChild(std::string(kProductNames[c.product]) + "(Clone)"));
}

INSTANTIATE_TEST_SUITE_P(Toys, LaunchToy,
                         ::testing::Values(ToyCase{"SpaceCraftFromTheLeft", kSpaceCraft, -2.5f, -1, 1, 0.5f},
                                           ToyCase{"RocketsFromTheRight", kRockets, 2.0f, 1, -1, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- faults -----------------------------------------------------------------------------------------

// The product's hint with no product out: a call leaves the child in control, and a drop onto the
// hint whose product then leaves the view gives control back when its start comes a second later.
TEST_F(OpenSwitchTest, TheEatHintWithoutAProductKeepsNothing) {
    open->OnClickEatButtonEvent();
    EXPECT_TRUE(InControl());

    Print(kCake);
    game.StepSeconds(0.3f);
    player->transform().setPosition(eatButton->transform().position());
    control->_State = State::DragEnd;
    ASSERT_TRUE(game.StepUntil([&] { return !InControl(); }, 0.3f)) << "the drop took control";
    Product()->transform().setPosition({60, 0, 0});  // out of view before the start
    ASSERT_TRUE(game.StepUntil([&] { return !Product(); }, 0.5f));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1.5f));
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(open->m_OpenPassiveTrigger);
    EXPECT_FALSE(open->m_PlayRunning);
}

// The product leaves the view while the dinosaur walks to it: the walk ends and the child has
// control, instead of the dinosaur walking on for ever.
TEST_F(OpenSwitchTest, AProductGoneDuringTheWalkEndsTheWalk) {
    Print(kIceCream);
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -4; }));
    TapTheProduct();
    game.StepSeconds(0.3f);
    ASSERT_TRUE(open->m_IsEat) << "walking to it";
    Product()->transform().setPosition({60, 0, 0});
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 0.5f));
    EXPECT_FALSE(open->m_IsEat);
    EXPECT_EQ(control->_State, State::Stop);
    const float x = player->transform().position().x;
    game.StepSeconds(0.5f);
    EXPECT_NEAR(player->transform().position().x, x, 1e-4f) << "stands";
    EXPECT_FALSE(EatLoad("EatLeft"));
}

// The delayed destroy of a print never takes the product once it is out, whenever it comes.
TEST_F(OpenSwitchTest, TheDelayedDestroySparesThePlacedProduct) {
    Print(kCheese);
    SceneObject* cheese = Product();
    SendMessage(*room, "IE_DelatyDestroyProp");
    game.StepSeconds(0.3f);
    EXPECT_EQ(Product(), cheese);
    EXPECT_TRUE(room->FindChild("Cheese(Clone)"));
}

// A cue that comes again once control is back (a clip that loops, the state played again) changes
// nothing: the dinosaur is not moved, shown or taken, and no second product is made.
class RepeatedCue : public OpenSwitchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RepeatedCue, AfterTheChildHasControlChangesNothing) {
    Print(kIceCream);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -3.5f; }));
    const Vector3 at = player->transform().position();
    SceneObject* product = Product();
    SendMessage(*room, "RandomInitProp");
    SendMessage(*room, GetParam());
    game.StepSeconds(0.3f);
    EXPECT_TRUE(InControl());
    EXPECT_TRUE(Near(player->transform().position(), at, 1e-3f)) << "not taken back to the switch";
    EXPECT_EQ(Product(), product);
    EXPECT_FALSE(open->m_Prop && open->m_Prop != product) << "no second product";
    EXPECT_EQ(room->FindChild("PropPos")->children().size(), 0u);
    EXPECT_TRUE(PrinterShown());
}

INSTANTIATE_TEST_SUITE_P(Cues, RepeatedCue,
                         ::testing::Values("ChangeSprite", "InitNewPropAndDelete", "UnLoad3DPrintAni",
                                           "IE_DelatyDestroyProp"));

// The printer's state played once more after the print, as a looping clip would: nothing happens.
TEST_F(OpenSwitchTest, ThePrintStatePlayedAgainChangesNothing) {
    Print(kCake);
    game.StepSeconds(0.5f);
    const Vector3 at = player->transform().position();
    SceneObject* product = Product();
    room->GetComponent<Animator>()->Play("Player_OpenSwitch", 0);
    game.StepSeconds(5);
    EXPECT_TRUE(InControl());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(Near(player->transform().position(), at, 1e-3f));
    EXPECT_EQ(Product(), product);
}

// A printer whose clip never calls the print's cues (here it plays the load object's clip, which
// has none): once the state has played, the dinosaur is shown and given back, the load object
// goes, the printer is back and nothing was made.
TEST_F(OpenSwitchTest, ACueThatNeverComesGivesTheDinosaurBack) {
    LoadRoom(
        R"({ "": { "Animator": { "runtimeAnimatorController": "Animations/Props/openswitch_load" } } })");
    WalkToThePrinter();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return PrintLoad() != nullptr; }, 5));
    EXPECT_FALSE(player->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(Product());
    EXPECT_FALSE(open->m_Printing);
    game.StepFrames(2);
    EXPECT_FALSE(PrintLoad());
    EXPECT_TRUE(PrinterShown());
    EXPECT_EQ(room->FindChild("PropPos")->children().size(), 0u);
}

}  // namespace
}  // namespace dino::test
