#include "interactions/group2/Player_Barbecue.h"

#include <string>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "core/MgrTool.h"
#include "interactions/pattern/LoadAnimation.h"
#include "interactions/pattern/LoadHandOff.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The doubles and their states (assets/anim/barbecue_meal.json); the validator reads the names
// through these constants and checks each state against its template's controller.
constexpr const char* kDragonLoad = "dragonbarbecue_load";
constexpr const char* kPlayerLoad = "playerbarbecue_load";
constexpr const char* kDragonState = "DragonBarbecue";
constexpr const char* kPlayerState = "PlayerBarbecue";
// The fire's states (Animations/Props/barbecue_fire.controller.json).
constexpr const char* kFireUp = "Fire_Up";
constexpr const char* kFireDown = "Fire_Down";
// The scene dragon's idles (assets/anim/barbecue_dragon.json); the timer draws one of them.
constexpr const char* kDragonIdles[] = {"DragonBarbeuce_Idle01", "DragonBarbeuce_Idle02",
                                        "DragonBarbeuce_Idle03"};
constexpr float kIdleMin = 3, kIdleMax = 5;  // seconds between two idles
}  // namespace

void Player_Barbecue::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the barbecue then stays idle
    m_SceneDragonAni = _Dragon->GetComponent<Animator>();
    m_FireAni = _Fire->GetComponent<Animator>();
    m_FireSp = _Fire->GetComponent<SpriteRenderer>();
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
    // The timer calls through a handle: it outlives this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_Barbecue> self(this);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->DragonRandomIdle();
            },
            kIdleMin, kIdleMax);
    }
}

void Player_Barbecue::DragonRandomIdle() {
    if (m_State != 0 || !m_SceneDragonAni) return;
    m_SceneDragonAni->Play(kDragonIdles[Random::Range(0, 3)]);
}

void Player_Barbecue::OnClickButtonEvent() {
    StartSequence(IE_Barbecue());
}

Co Player_Barbecue::IE_Barbecue() {
    Hint().Hide();
    HandToSystem();
    // The dragon's double is asked for at once and kept out of sight until the meal begins: from a
    // bundle it may come while the dinosaur walks, or only after the dinosaur's own double.
    auto handOff = std::make_shared<LoadHandOff>();
    m_DragonHandOff = handOff;
    m_DragonGiveUpAt = Time::time() + kLoadPatience;
    App::MgrPrefab()->Create(
        _PlayerBarbeuceParen.get(), kDragonLoad,
        [handOff](SceneObject* go) {
            if (go) go->SetActive(false);
            handOff->Arrive(go);
        },
        PrefabFrom::Auto);

    const bool arrived = co_await WalkTo(_StartTr->transform(), kFaceRight);
    if (!arrived) co_return;  // gave up: control is back, the dragon's double goes, the hint shows
    m_Player->transform().setLocalRotation(Quaternion::Identity());

    m_LoadPlayerBarbeuce = co_await CreateLoad(_PlayerBarbeuceParen.get(), kPlayerLoad);
    if (!m_LoadPlayerBarbeuce) co_return;    // gave up: the dinosaur is shown where it stands
    m_LoadPlayerBarbeuce->SetActive(false);  // the dinosaur itself stands there until the meal begins
    m_LoadPlayerBarbeuce->transform().setLocalPosition(Vector3{0, 0, 0});
    m_LoadPlayerBarbeuceAni = m_LoadPlayerBarbeuce->GetComponent<Animator>();
    m_State = 1;
    const bool both = co_await WaitDragonLoad();
    if (!both) co_return;
    co_await IE_UnloadAni();
}

// The dragon's double, once it has come; gives up when it never will.
Task<bool> Player_Barbecue::WaitDragonLoad() {
    std::shared_ptr<LoadHandOff> handOff = m_DragonHandOff;
    // Packaged templates are made inside Create: one that did not arrive then never will.
    const bool fromBundle = App::MgrConfig() && App::MgrConfig()->_AssetType == AssetType::Bundle;
    if (!handOff->arrived() && fromBundle) {
        const float giveUp = m_DragonGiveUpAt;
        WaitUntil came([handOff, giveUp] { return handOff->arrived() || Time::time() >= giveUp; });
        co_await came;
    }
    m_LoadDragonBarbeuce = handOff->Take();
    if (!m_LoadDragonBarbeuce) {
        GiveUp(std::string("the load animation object \"") + kDragonLoad + "\" could not be made");
        co_return false;
    }
    m_LoadDragonBarbeuce->transform().setLocalPosition(Vector3{0, 0, 0});
    m_LoadDragonBarbeuceAni = m_LoadDragonBarbeuce->GetComponent<Animator>();
    co_return true;
}

Co Player_Barbecue::IE_UnloadAni() {
    co_await WaitSeconds(0.2f);
    m_LoadPlayerBarbeuce->SetActive(true);
    m_LoadDragonBarbeuce->SetActive(true);
    m_LoadPlayerBarbeuceAni = StartLoad(*m_LoadPlayerBarbeuce, kPlayerState);
    m_LoadDragonBarbeuceAni = StartLoad(*m_LoadDragonBarbeuce, kDragonState);
    HidePlayer();
    HideUntilDone(*_Dragon);  // back on every path, the give-ups included
    UntilDone([this] { SetFireOrder(kFireRest); });
    SetCameraFollow(false);
    const Vector3 end = _EndTr->transform().position();
    GlideCamera(Vector3{end.x, end.y + 2, 0}, 0.5f);

    co_await WaitSeconds(0.3f);
    if (m_FireAni) m_FireAni->Play(kFireUp);  // the dragon's breath
    co_await WaitSeconds(0.6f);
    HideUntilDone(*_Kebab);  // taken off the spit by the dragon's double
    // The flames leap in front of the feasting pair and drop behind them.
    constexpr struct {
        float after;
        int order;
    } kFlicker[] = {{0.2f, kFireBehind}, {0.45f, kFireFront},  {0.3f, kFireBehind},
                    {0.45f, kFireFront}, {0.15f, kFireBehind}, {1.05f, kFireFront}};
    for (const auto& step : kFlicker) {
        co_await WaitSeconds(step.after);
        SetFireOrder(step.order);
    }
    co_await WaitSeconds(2.4f);
    _Kebab->SetActive(true);  // a new one on the spit
    co_await WaitSeconds(0.3f);
    SetFireOrder(kFireRest);
    GlideCamera(end, 0.8f);

    co_await WaitSeconds(1.0f);
    ShowPlayerAt(_EndTr->transform(), kFaceRight);
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    if (m_FireAni) m_FireAni->Play(kFireDown);
    ReleaseLoad(m_LoadPlayerBarbeuce);
    ReleaseLoad(m_LoadDragonBarbeuce);
    FinishPlay();  // the dragon back, the camera following, control back
}

void Player_Barbecue::SetFireOrder(int order) {
    if (m_FireSp) m_FireSp->sortingOrder = order;
}

void Player_Barbecue::OnPlayEnded() {
    if (m_DragonHandOff) m_DragonHandOff->Abandon();  // one still on its way goes when it comes
    m_DragonHandOff = nullptr;
    ReleaseLoad(m_LoadDragonBarbeuce);  // the kit releases the dinosaur's double itself
    m_LoadPlayerBarbeuce = nullptr;
    m_LoadPlayerBarbeuceAni = m_LoadDragonBarbeuceAni = nullptr;
    m_State = 0;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Barbecue, HintInteraction) {
    using Self = Player_Barbecue;
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_PlayerBarbeuceParen", &Self::_PlayerBarbeuceParen);
    t.Field("_Dragon", &Self::_Dragon);
    t.Field("_Kebab", &Self::_Kebab);
    t.Field("_Fire", &Self::_Fire);
    t.Field("_Visible", &Self::_Visible);
    t.Field("_StartTr", &Self::_StartTr);
    t.Field("_EndTr", &Self::_EndTr);
    t.Field("m_SceneDragonAni", &Self::m_SceneDragonAni);
    t.Field("m_FireAni", &Self::m_FireAni);
    t.Field("m_FireSp", &Self::m_FireSp);
    t.Field("m_LoadPlayerBarbeuce", &Self::m_LoadPlayerBarbeuce);
    t.Field("m_LoadDragonBarbeuce", &Self::m_LoadDragonBarbeuce);
    t.Field("m_LoadPlayerBarbeuceAni", &Self::m_LoadPlayerBarbeuceAni);
    t.Field("m_LoadDragonBarbeuceAni", &Self::m_LoadDragonBarbeuceAni);
    t.Field("m_State", &Self::m_State);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
    t.Method("DragonRandomIdle", &Self::DragonRandomIdle);
}

}  // namespace dino
