/*
 * Drives two plays around a printer: one coroutine runs the print, a second takes the dinosaur to
 * the product. In between, cues called by name advance the print, and m_Printing with m_CuesTaken
 * decides whether a cue counts. m_Prop holds the product being made and m_EatGo the same object
 * once it is placed; m_EatGo being set blocks the printer's hint and enables the product's.
 * m_PlayRunning spans only the time the dinosaur is taken, so it clears while the printer's clip
 * may still be running under m_Printing.
 */
#include "interactions/group1/Player_OpenSwitch.h"

#include <string>

#include "interactions/pattern/KitWaits.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The printer's own state and its load object's (assets/anim/openswitch.json).
constexpr const char* kPrintState = "Player_OpenSwitch";
// The eating load object's states (assets/anim/player_eatfood.json), one drawn at random.
constexpr const char* kEatFood01 = "Player_EatFood01";
constexpr const char* kEatFood02 = "Player_EatFood02";
constexpr const char* kEatFood03 = "Player_EatFood03";
// The products' own states: coming out of the printer, in the order of _Props; then a toy's take-off.
constexpr const char* kPropStates[Player_OpenSwitch::kPropCount] = {"IceCream", "Cake", "Cheese",
                                                                    "SpaceCraft", "Rockets"};
constexpr const char* kSpaceCraftStart = "SpaceCraft_Start";
constexpr const char* kRocketsStart = "Rockets_Start";
constexpr int kFirstToy = 3;  // _Props[3] and [4] are toys
constexpr int kSpaceCraft = 3;
// Sorting orders once a product is out of the print chamber: in front of the printer's frame.
constexpr int kFoodOrder = 20;
constexpr int kToyOrder = 30;
}  // namespace

void Player_OpenSwitch::Init() {
    if (!InitInteraction()) return;
    m_Scene3DPrintAni = gameObject().GetComponent<Animator>();
    if (!m_Scene3DPrintAni) {
        Log::Error(gameObject().path() + ": the printer has no Animator to play \"" + kPrintState +
                   "\" with; it stays idle");
        return;
    }
    // Checked before a hint is added, so a bad list leaves nothing to tap. Later code indexes
    // _Props without testing it again.
    if (!PropsValid()) return;
    // The order of the two AddHint calls must match kPrintHint = 0 and kEatHint = 1, which the
    // rest of the code uses to pick a hint.
    AddHint(*_Button,
            {.startArea = &gameObject(),
             .armOnStay = true,
             .condition =
                 [this] { return !m_EatGo && m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .pulse = true},
            [this] { OnClickButtonEvent(); });
    HintButton& eat =
        AddHint(*_EatButton, {.condition = [this] { return static_cast<bool>(m_EatGo); }, .pulse = true},
                [this] { OnClickEatButtonEvent(); });
    m_EatButtonCo = eat.collider();
    m_EatButtonScale = eat.pulse();
}

// Five products, each with its animator and sprite where the play looks for them: on a food
// itself, on a toy's first child.
bool Player_OpenSwitch::PropsValid() const {
    const std::string where = gameObject().path() + ": scene field _Props";
    if (_Props.size() != kPropCount) {
        Log::Error(where + " lists " + std::to_string(_Props.size()) + " products, not " +
                   std::to_string(kPropCount) +
                   " (ice cream, cake, cheese, spacecraft, rockets); it stays idle");
        return false;
    }
    for (int i = 0; i < kPropCount; ++i) {
        const SceneObject* prop = _Props[i].get();
        // For index 1 this is the food itself, for index 3 the toy's first child. An unset slot or
        // a toy without children gives null, so the single test below catches both.
        const SceneObject* part = prop && i >= kFirstToy && !prop->children().empty()
                                      ? prop->children()[0].get()
                                      : (i >= kFirstToy ? nullptr : prop);
        if (!part || !part->GetComponent<Animator>() || !part->GetComponent<SpriteRenderer>()) {
            Log::Error(where + "[" + std::to_string(i) + "] " +
                       (prop ? "\"" + prop->path() + "\"" : "is unset") +
                       (i >= kFirstToy ? ": a toy needs a first child with an Animator and a SpriteRenderer"
                                       : ": a food needs an Animator and a SpriteRenderer on itself") +
                       "; it stays idle");
            return false;
        }
    }
    return true;
}

// ---- printing ---------------------------------------------------------------------------------

void Player_OpenSwitch::OnClickButtonEvent() {
    if (!Ready() || m_PlayRunning) return;
    // Placing a product clears m_PlayRunning while m_Printing stays set, so a start can arrive
    // during the rest of the clip. It is turned down through RefuseStart, so that control taken by
    // a drop is returned.
    if (m_EatGo || m_Printing) {
        RefuseStart();
        return;
    }
    StartSequence(IE_Print());
}

Co Player_OpenSwitch::IE_Print() {
    m_PlayRunning = true;
    m_OpenPassiveTrigger = false;
    Hint(kPrintHint).Hide();
    const bool arrived = co_await WalkTo(_Player3DPrintTr->transform(), kFaceRight);
    if (!arrived) co_return;  // gave up: control is back

    co_await WaitSeconds(0.1f);
    _Load3DPrint = co_await CreateLoad(&gameObject(), "openswitch_load");
    if (!_Load3DPrint) co_return;
    // The mask is emptied and m_Printing set before the clip starts, because TakeCue refuses
    // whatever comes while m_Printing is false and an early cue would be lost.
    m_CuesTaken = 0;
    m_Printing = true;
    m_Scene3DPrintAni->speed = kAnimSpeed;
    m_Scene3DPrintAni->Play(kPrintState, 0);  // from the start, also when it printed before
    m_Load3DPrintAni = StartLoad(*_Load3DPrint, kPrintState, kAnimSpeed);
    HidePlayer();
    for (const Ref<SpriteRenderer>& sprite : _ScenePropSps)
        if (sprite) HideUntilDone(*sprite);

    // The clip's cues do the rest; once it has played (or gone), a print it left open is closed.
    const bool played = co_await WaitStateEnd(m_Scene3DPrintAni, kPrintState);
    (void)played;
    // m_Printing is already false when the unload cue or a tap on the product's hint closed the
    // print; the test keeps it from being closed twice.
    if (m_Printing) EndPrint(false);
}

// Each cue once a print, and only while one runs.
bool Player_OpenSwitch::TakeCue(Cue cue) {
    // Each cue is one bit. With kRandomInit (1) and kChangeSprite (2) taken the mask is 3: a
    // second kChangeSprite gives 3 & 2 = 2 and is refused, while kPlace gives 3 & 4 = 0, passes
    // and makes the mask 7.
    if (!m_Printing || (m_CuesTaken & cue)) return false;
    m_CuesTaken |= cue;
    return true;
}

void Player_OpenSwitch::RandomInitProp() {
    if (!TakeCue(kRandomInit)) return;
    // n indexes both _Props and kPropStates, so the two lists must keep one order: 0 to 2 is a
    // food, 3 and 4 a toy.
    n = Random::Range(0, kPropCount);
    // Set before the first VisiblePart call below, which reads _Type to choose between the product
    // and its first child.
    _Type = n >= kFirstToy ? PropType::Toy : PropType::Food;
    m_Prop = Instantiate(*_Props[n], _PropTra.get());
    m_Prop->transform().setLocalPosition({0, 0, 0});
    m_Prop->SetActive(true);
    if (auto* animator = VisiblePart(*m_Prop).GetComponent<Animator>()) {
        animator->speed = kAnimSpeed;
        animator->Play(kPropStates[n]);
    }
}

void Player_OpenSwitch::ChangeSprite() {
    // TakeCue runs first, so the cue is used up even when there is no product to sort.
    if (TakeCue(kChangeSprite) && m_Prop) SortProp(*m_Prop);
}

void Player_OpenSwitch::InitNewPropAndDelete() {
    // The kPlace bit is set even if m_Prop is null. That is why EndPrint tests m_EatGo as well as
    // the bit before it treats the product as placed.
    if (!TakeCue(kPlace) || !m_Prop) return;
    // Both references now name the same object. IE_DelayDestroy compares them so as to spare a
    // product that is already out.
    m_EatGo = m_Prop;
    Transform& t = m_EatGo->transform();
    t.setPosition(_PropTra->transform().position());
    t.SetParent(&transform(), true);
    // Repeated in case the ChangeSprite cue did not come; a second call just sets the same order.
    SortProp(*m_EatGo);
    // Only a food's animator is stopped. A toy's is needed again when IE_LaunchToy plays its
    // take-off state.
    if (_Type == PropType::Food)
        if (auto* animator = m_EatGo->GetComponent<Animator>()) animator->setEnabled(false);
    // The trigger goes on the product's root, also for a toy, and IE_LaunchToy looks for it there
    // to switch it off.
    auto* area = m_EatGo->AddComponent<CircleCollider2D>();
    area->setRadius(kPropTriggerRadius);
    area->setIsTrigger(true);

    m_Player->SetActive(true);
    Hint(kEatHint).Show();
    m_OpenPassiveTrigger = true;
    GiveControlBack();
    // The print itself is not over: m_Printing stays set until the unload cue, the end of the clip
    // or a tap on the product's hint.
    m_PlayRunning = false;
    WatchProp(*m_EatGo);
}

void Player_OpenSwitch::UnLoad3DPrintAni() {
    if (TakeCue(kUnload)) EndPrint(true);
}

void Player_OpenSwitch::IE_DelatyDestroyProp() {
    // This cue does not pass through TakeCue, so it is not limited to once a print. The coroutine
    // gets the product of this moment, and a later change of m_Prop does not redirect it.
    StartSequence(IE_DelayDestroy(m_Prop));
}

// Only a product that never came out: the one placed beside the printer is the child's now.
Co Player_OpenSwitch::IE_DelayDestroy(Ref<SceneObject> prop) {
    co_await WaitSeconds(0.1f);
    // Tested after the wait, since the product may have been placed or destroyed during that 0.1
    // s.
    if (!prop || prop == m_EatGo) co_return;
    // m_Prop is cleared only if it still names this product; a newer one stays.
    if (prop == m_Prop) m_Prop = nullptr;
    Destroy(prop.get());
}

// The load object goes and the printer is shown again. A print closed before its product was
// placed (the clip lacks the cue, or unloads first) gives the dinosaur back where it stands.
void Player_OpenSwitch::EndPrint(bool byCue) {
    // Cleared first: from here TakeCue refuses late cues, and IE_Print will not close this print
    // again when its wait ends.
    m_Printing = false;
    if (!(m_CuesTaken & kPlace) || !m_EatGo) {
        if (m_Prop && m_Prop != m_EatGo) Destroy(m_Prop.get());
        m_Prop = nullptr;
        if (m_PlayRunning)
            GiveUp(byCue ? "the printer's clip unloaded before placing its product"
                         : "the printer's clip ended without placing a product");
        return;
    }
    ReleaseLoad(_Load3DPrint);
    RestoreProps();
}

// ---- the product --------------------------------------------------------------------------------

void Player_OpenSwitch::SortProp(SceneObject& prop) const {
    // A toy's sprite is on its first child, so the order is set on the visible part: 30 for a toy,
    // 20 for a food.
    if (auto* sprite = VisiblePart(prop).GetComponent<SpriteRenderer>())
        sprite->sortingOrder = _Type == PropType::Toy ? kToyOrder : kFoodOrder;
}

// Relies on _Type belonging to the given product. That holds while one is out, because
// OnClickButtonEvent starts no new print until m_EatGo is empty.
SceneObject& Player_OpenSwitch::VisiblePart(SceneObject& prop) const {
    if (_Type == PropType::Toy && !prop.children().empty()) return *prop.children()[0];
    return prop;
}

void Player_OpenSwitch::WatchProp(SceneObject& prop) {
    // The visible part is what gets watched, but the callback carries the product's root, because
    // that is the object m_EatGo names.
    ResetWhenUnseen(*this, VisiblePart(prop),
                    [this, watched = Ref<SceneObject>(&prop)] { OnPropUnseen(watched); });
}

// Out of every camera's view the product goes, with its hint; a walk to it ends there.
void Player_OpenSwitch::OnPropUnseen(const Ref<SceneObject>& prop) {
    // A late call for an earlier product does not match m_EatGo and must not remove the current
    // one.
    if (!prop || prop != m_EatGo) return;
    RemoveProp();
    Hint(kEatHint).Hide();
    // Set only during the walk. In the later steps the coroutine carries on without the product
    // and finishes by itself.
    if (!m_IsEat) return;
    m_IsEat = false;
    // The walking coroutine is stopped before GiveUp, so it cannot go on to a product that no
    // longer exists.
    StopSequence(m_GoToProp);
    GiveUp("the product left the view during the walk to it");
}

void Player_OpenSwitch::RemoveProp() {
    // The local reference keeps hold of the object while both members are cleared, so neither
    // names it when Destroy is called. With no product out, nothing is destroyed and a second call
    // is harmless.
    Ref<SceneObject> prop = m_EatGo;
    m_EatGo = nullptr;
    if (m_Prop == prop) m_Prop = nullptr;
    if (prop) Destroy(prop.get());
}

void Player_OpenSwitch::OnClickEatButtonEvent() {
    if (!Ready() || m_PlayRunning) return;
    if (m_Printing) EndPrint(true);  // control is back already: the load object goes now
    if (!m_EatGo) {
        Hint(kEatHint).Hide();
        RefuseStart();
        return;
    }
    m_GoToProp = StartSequence(IE_GoToProp());
}

// A start with nothing to start: a drop a second ago took control, which goes back now.
void Player_OpenSwitch::RefuseStart() {
    if (m_OpenPassiveTrigger) return;
    m_OpenPassiveTrigger = true;
    GiveControlBack();
}

Co Player_OpenSwitch::IE_GoToProp() {
    m_PlayRunning = true;
    m_OpenPassiveTrigger = false;
    HandToSystem();
    // A toy is watched from one unit further out than a food is eaten from: with _LeftTra at x = 4
    // and _RightTra at x = 8, the spots are 3 and 9.
    m_LeftToyPos = _LeftTra->transform().position() - Vector3{1, 0, 0};
    m_RightToyPos = _RightTra->transform().position() + Vector3{1, 0, 0};
    Hint(kEatHint).Hide();
    Hint(kPrintHint).Hide();

    // From the side it is on; standing right at the product's x goes to the right.
    const bool fromLeft = m_Player->transform().position().x < m_EatGo->transform().position().x;
    m_Left = fromLeft;
    m_Right = !fromLeft;
    const float facing = fromLeft ? kFaceRight : kFaceLeft;
    // Brackets the walk alone: OnPropUnseen reads it to know whether there is a walk to stop.
    m_IsEat = true;
    bool arrived = false;
    if (_Type == PropType::Toy) {
        const bool walked = co_await WalkTo(fromLeft ? m_LeftToyPos : m_RightToyPos, facing);
        arrived = walked;
    } else {
        const bool walked = co_await WalkTo((fromLeft ? _LeftTra : _RightTra)->transform(), facing);
        arrived = walked;
    }
    m_IsEat = false;
    if (!arrived) co_return;  // gave up: control is back
    // IE_LaunchToy uses m_EatGo in its first statement without a test, so an empty reference must
    // not get past here.
    if (!m_EatGo) {
        GiveUp("the product went away");
        co_return;
    }
    if (_Type == PropType::Toy)
        co_await IE_LaunchToy(facing);
    else
        co_await IE_EatFood(fromLeft);
}

Co Player_OpenSwitch::IE_EatFood(bool fromLeft) {
    (fromLeft ? m_Left : m_Right) = false;
    _LoadEatFood = co_await CreateLoad((fromLeft ? _LoadEatFoodLeftTr : _LoadEatFoodRightTr).get(),
                                       "player_eatfood_load");
    if (!_LoadEatFood) co_return;

    co_await WaitSeconds(0.1f);
    // 0 picks the first state, 1 the second and anything else the third.
    const int bite = Random::Range(0, 3);
    m_EatFoodAni = StartLoad(*_LoadEatFood, bite == 0 ? kEatFood01 : (bite == 1 ? kEatFood02 : kEatFood03));
    HidePlayer();

    co_await WaitSeconds(0.5f);
    RemoveProp();  // in the double's mouth

    // With the 0.5 s before the food vanished, the dinosaur comes back 3.4 s after it was hidden.
    co_await WaitSeconds(2.9f);
    m_Player->SetActive(true);
    ReleaseLoad(_LoadEatFood);
    FinishPlay();
}

Co Player_OpenSwitch::IE_LaunchToy(float facing) {
    m_EatGo->transform().setLocalScale({facing, 1, 1});  // it takes off away from the dinosaur
    co_await WaitSeconds(0.1f);
    StopPlayer();
    // Tested again because the product can leave the view during the wait above, which empties
    // m_EatGo. The timing and the surprise below run either way.
    if (m_EatGo) {
        if (auto* area = m_EatGo->GetComponent<CircleCollider2D>()) area->setEnabled(false);
        if (auto* animator = VisiblePart(*m_EatGo).GetComponent<Animator>())
            animator->Play(n == kSpaceCraft ? kSpaceCraftStart : kRocketsStart);
    }

    // The surprise is timed per toy: counted from the first wait, the play lasts 0.1 + 0.5 + 2.3 =
    // 2.9 s for the spacecraft and 3.2 s for the rockets.
    co_await WaitSeconds(n == kSpaceCraft ? 0.5f : 0.8f);
    m_PlayerControl->_State = State::Surprised;

    co_await WaitSeconds(2.3f);
    m_Left = m_Right = false;
    RemoveProp();  // already gone when it flew out of view
    FinishPlay();
}

void Player_OpenSwitch::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    // Apart from placing a product, this is the one place that clears m_PlayRunning. The
    // coroutines leave it set when they return, and while it is set both click handlers ignore
    // taps.
    m_PlayRunning = false;
    m_IsEat = false;
    m_Left = m_Right = false;
}

DINO_REGISTER(Player_OpenSwitch, HintInteraction) {
    t.Field("_Props", &Player_OpenSwitch::_Props);
    t.Field("_ScenePropSps", &Player_OpenSwitch::_ScenePropSps);
    t.Field("_Button", &Player_OpenSwitch::_Button);
    t.Field("_EatButton", &Player_OpenSwitch::_EatButton);
    t.Field("_Player3DPrintTr", &Player_OpenSwitch::_Player3DPrintTr);
    t.Field("_PropTra", &Player_OpenSwitch::_PropTra);
    t.Field("_LeftTra", &Player_OpenSwitch::_LeftTra);
    t.Field("_RightTra", &Player_OpenSwitch::_RightTra);
    t.Field("_LoadEatFoodLeftTr", &Player_OpenSwitch::_LoadEatFoodLeftTr);
    t.Field("_LoadEatFoodRightTr", &Player_OpenSwitch::_LoadEatFoodRightTr);
    t.Field("_Type", &Player_OpenSwitch::_Type);
    t.Field("_Load3DPrint", &Player_OpenSwitch::_Load3DPrint);
    t.Field("_LoadEatFood", &Player_OpenSwitch::_LoadEatFood);
    t.Field("n", &Player_OpenSwitch::n);
    t.Field("m_Prop", &Player_OpenSwitch::m_Prop);
    t.Field("m_EatGo", &Player_OpenSwitch::m_EatGo);
    t.Field("m_Scene3DPrintAni", &Player_OpenSwitch::m_Scene3DPrintAni);
    t.Field("m_Load3DPrintAni", &Player_OpenSwitch::m_Load3DPrintAni);
    t.Field("m_EatFoodAni", &Player_OpenSwitch::m_EatFoodAni);
    t.Field("m_EatButtonCo", &Player_OpenSwitch::m_EatButtonCo);
    t.Field("m_EatButtonScale", &Player_OpenSwitch::m_EatButtonScale);
    t.Field("m_LeftToyPos", &Player_OpenSwitch::m_LeftToyPos);
    t.Field("m_RightToyPos", &Player_OpenSwitch::m_RightToyPos);
    t.Field("m_IsEat", &Player_OpenSwitch::m_IsEat);
    t.Field("m_Left", &Player_OpenSwitch::m_Left);
    t.Field("m_Right", &Player_OpenSwitch::m_Right);
    t.Field("m_Printing", &Player_OpenSwitch::m_Printing);
    t.Field("m_PlayRunning", &Player_OpenSwitch::m_PlayRunning);
    t.Method("OnClickButtonEvent", &Player_OpenSwitch::OnClickButtonEvent);
    t.Method("OnClickEatButtonEvent", &Player_OpenSwitch::OnClickEatButtonEvent);
    // The clip's cues find these methods by their registered names, so a string changed here must
    // change in the clip too, odd spelling included.
    t.Method("RandomInitProp", &Player_OpenSwitch::RandomInitProp);
    t.Method("ChangeSprite", &Player_OpenSwitch::ChangeSprite);
    t.Method("InitNewPropAndDelete", &Player_OpenSwitch::InitNewPropAndDelete);
    t.Method("UnLoad3DPrintAni", &Player_OpenSwitch::UnLoad3DPrintAni);
    t.Method("IE_DelatyDestroyProp", &Player_OpenSwitch::IE_DelatyDestroyProp);
}

}  // namespace dino
