#include "interactions/group3/EatCandyEvent.h"

#include <string>

#include "interactions/group3/Player_EatCottonCandy.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
constexpr const char* kEatState = "Eat";  // the eating double's (assets/anim/eatcottoncandy_eater.json)
// The candy's eaten state is this followed by its kind: "CottonCandy01" .. "CottonCandy03"
// (assets/anim/eatcottoncandy_candy.json).
constexpr const char* kCandyStatePrefix = "CottonCandy0";
constexpr float kFadeDelay = 0.2f;     // the dropped candy falls this long before it fades...
constexpr float kFadeSeconds = 0.5f;   // ...to nothing in this long...
constexpr float kDestroyDelay = 1.0f;  // ...and is destroyed this long after the fade began
constexpr float kRestDelay = 0.1f;     // the dinosaur is shown; the stall comes back this much later
}  // namespace

void EatCandyEvent::Start() {
    for (const std::string& field : UnsetRequiredFields(*this))
        Log::Error(gameObject().path() + ": EatCandyEvent." + field + " is not set");
    m_Player = SceneObject::FindWithTag("Player");
    if (m_Player) m_PlayerControl = m_Player->GetComponent<Player_Controller>();
    if (SceneObject* parent = gameObject().parent())
        m_PlayerEatCottonCandy = parent->GetComponent<Player_EatCottonCandy>();
    if (!m_PlayerEatCottonCandy)
        Log::Error(gameObject().path() + ": no Player_EatCottonCandy on the parent; the visit cannot end");
}

void EatCandyEvent::CreatCandy(int n) {
    m = Random::Range(1, kCandyKinds + 1);
    const std::vector<Ref<SceneObject>>& candys = _Candys;
    if (m > static_cast<int>(candys.size()) || !candys[m - 1] || !_CandyTr) {
        Log::Warning(gameObject().path() + ": _Candys has no candy " + std::to_string(m) +
                     " (three kinds are drawn); none is made");
        return;
    }
    if (m_Candy) Destroy(m_Candy.get());  // one candy a visit
    m_Candy = Instantiate(*candys[m - 1], &_CandyTr->gameObject());
    m_Candy->SetActive(true);
    Transform& t = m_Candy->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(Quaternion::Identity());
    t.setLocalScale({static_cast<float>(n), 1, 1});
    m_CandyAni = m_Candy->GetComponent<Animator>();
}

void EatCandyEvent::CreatEatCandyAni(int k) {
    SceneObject* parent = k == 0   ? _EatCottonCandyLeftParent.get()
                          : k == 1 ? _EatCottonCandyRightParent.get()
                                   : nullptr;
    if (!parent || !_PlayerEat) return;
    SceneObject* eater = Instantiate(*_PlayerEat, parent);
    eater->SetActive(true);
    eater->transform().setLocalPosition({0, 0, 0});
    eater->transform().setLocalScale({1, 1, 1});
    m_PlayerEatAni = eater->GetComponent<Animator>();
    if (m_PlayerEatAni) m_PlayerEatAni->Play(kEatState);
    StartSequence(IE_EatAni());
}

Co EatCandyEvent::IE_EatAni() {
    co_await WaitSeconds(kHideDelay);
    // The double stands where the dinosaur stood, so it takes over without a jump.
    if (m_Player) m_Player->SetActive(false);
    co_await WaitSeconds(kBiteDelay);
    // The candy may still be spinning up: its bites wait for it, so they always match the kind
    // drawn. A candy that never comes (a missing kind) is simply not eaten.
    co_await WaitUntil([this] { return m_CandyAni != nullptr; });
    m_CandyAni->Play(kCandyStatePrefix + std::to_string(m));
}

void EatCandyEvent::CandyDown() {
    if (!m_Candy) return;
    m_Candy->transform().SetParent(&gameObject().transform(), true);
    if (auto* body = m_Candy->GetComponent<RigidBody2D>()) body->setBodyType(RigidbodyType2D::Dynamic);
    StartSequence(IE_CandyHide(m_Candy));
    m_Candy = nullptr;
    m_CandyAni = nullptr;
}

Co EatCandyEvent::IE_CandyHide(Ref<SceneObject> candy) {
    co_await WaitSeconds(kFadeDelay);
    if (!candy) co_return;
    FadeLoad(*candy, kFadeSeconds, 0);
    Destroy(candy.get(), kDestroyDelay);
}

void EatCandyEvent::RestPlayerState() {
    if (m_Player) m_Player->SetActive(true);  // where it stood
    StartSequence(IE_Rest());
}

Co EatCandyEvent::IE_Rest() {
    co_await WaitSeconds(kRestDelay);
    // The stall back, control back (PlayerControl, Stop, no walk), a drop may start it again, and
    // this object released.
    if (m_PlayerEatCottonCandy) m_PlayerEatCottonCandy->EndVisit();
}

DINO_REGISTER(EatCandyEvent, Script) {
    t.Field("_Candys", &EatCandyEvent::_Candys);
    t.Field("_EatCottonCandyLeftParent", &EatCandyEvent::_EatCottonCandyLeftParent);
    t.Field("_EatCottonCandyRightParent", &EatCandyEvent::_EatCottonCandyRightParent);
    t.Field("_PlayerEat", &EatCandyEvent::_PlayerEat);
    t.Field("_CandyTr", &EatCandyEvent::_CandyTr);
    t.Field("m_Player", &EatCandyEvent::m_Player);
    t.Field("m_PlayerControl", &EatCandyEvent::m_PlayerControl);
    t.Field("m_PlayerEatCottonCandy", &EatCandyEvent::m_PlayerEatCottonCandy);
    t.Field("m_Candy", &EatCandyEvent::m_Candy);
    t.Field("m_CandyAni", &EatCandyEvent::m_CandyAni);
    t.Field("m_PlayerEatAni", &EatCandyEvent::m_PlayerEatAni);
    t.Field("m", &EatCandyEvent::m);
    t.Method("CreatCandy", &EatCandyEvent::CreatCandy);
    t.Method("CreatEatCandyAni", &EatCandyEvent::CreatEatCandyAni);
    t.Method("CandyDown", &EatCandyEvent::CandyDown);
    t.Method("RestPlayerState", &EatCandyEvent::RestPlayerState);
}

}  // namespace dino
