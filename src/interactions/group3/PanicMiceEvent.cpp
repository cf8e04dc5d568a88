/*
 * Sends a burst of mice out when the dinosaur walks into the trigger, and tidies up after each
 * run. OnTriggerEnter2D checks the walk, asks the prefab manager for the load object and passes on
 * where the dinosaur stood. OnMiceArrived takes the result, at once or later, sets its drawing
 * order and direction, and starts IE_DestoryMice, which times the last sound and the unload.
 * m_Mice and m_MiceAni point at the latest arrival, while each sequence holds its own reference,
 * so runs may overlap.
 */
#include "interactions/group3/PanicMiceEvent.h"

#include <memory>
#include <string>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"
#include "interactions/group3/PlayerSurprised.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load template and its state (assets/anim/mice_load.json).
constexpr const char* kLoadName = "mice_load";
constexpr const char* kPanicState = "Mice_Panic";
constexpr const char* kFeetTag = "Player_Foot";
constexpr size_t kRaisedChildren = 2;

void PlayOverlapping(const char* clip) {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay(clip, 1, 1);
}
}  // namespace

void PanicMiceEvent::Init() {
    SceneObject* player = SceneObject::FindWithTag("Player");
    m_PlayerControl = player ? player->GetComponent<Player_Controller>() : nullptr;
    m_Ready = static_cast<bool>(m_PlayerControl);
    if (!m_Ready) Log::Error(gameObject().path() + ": no dinosaur (tag \"Player\" with a Player_Controller)");
    // Every unset field is logged, not just the first, and one is enough to keep the trigger idle.
    for (const std::string& field : UnsetRequiredFields(*this)) {
        Log::Error(gameObject().path() + ": scene field " + field + " is not set; the mice stay hidden");
        m_Ready = false;
    }
}

void PanicMiceEvent::OnTriggerEnter2D(Collider2D& other) {
    if (!m_Ready || !m_PlayerControl || !_LoadMiceParent || !other.CompareTag(kFeetTag)) return;
    if (m_PlayerControl->_State != State::Walk) return;  // dropped or standing: the mice stay put
    // Taken now because a bundle may deliver the mice later, when the dinosaur has already moved
    // on.
    const float playerX = m_PlayerControl->transform().position().x;
    Ref<PanicMiceEvent> self = this;
    // Shared with the callback, which may run after this function has returned and its locals are
    // gone.
    auto arrived = std::make_shared<bool>(false);
    App::MgrPrefab()->Create(_LoadMiceParent.get(), kLoadName, [self, playerX, arrived](SceneObject* mice) {
        *arrived = true;
        if (self) {
            self->OnMiceArrived(mice, playerX);
        } else if (mice) {
            Destroy(mice);  // the nook went away while it was coming
        }
    });
    // Packaged templates are made inside Create: one that did not arrive never will.
    const bool fromBundle = App::MgrConfig() && App::MgrConfig()->_AssetType == AssetType::Bundle;
    // A callback that already ran with null has set the flag, so the failure is not reported
    // twice.
    if (!*arrived && !fromBundle) OnMiceArrived(nullptr, playerX);
    // Counted even when no mice could be made.
    if (_PlayerSurprised) _PlayerSurprised->_Index += 1;
}

void PanicMiceEvent::OnMiceArrived(SceneObject* mice, float playerX) {
    if (!mice) {
        Log::Warning(gameObject().path() + ": the load object \"" + kLoadName +
                     "\" could not be made; no mice run this time");
        return;
    }
    m_Mice = mice;
    if (_OR == OR::Before) RaiseOrders(*mice);
    // They run away from the dinosaur: drawn fleeing east, mirrored when it comes from the east.
    const float fromRight = playerX > transform().position().x;
    // With the nook at x 10, a dinosaur at 12 gives -1 and one at 8 gives 1; equal x counts as
    // coming from the left.
    mice->transform().setLocalScale({fromRight ? -1.f : 1.f, 1, 1});
    m_MiceAni = mice->GetComponent<Animator>();
    if (m_MiceAni) m_MiceAni->Play(kPanicState);
    PlayOverlapping("mouse_up");
    StartSequence(IE_DestoryMice(m_Mice));
}

Co PanicMiceEvent::IE_DestoryMice(Ref<SceneObject> mice) {
    co_await WaitSeconds(kDownDelay);
    PlayOverlapping("mouse_down");
    co_await WaitSeconds(kUnloadDelay);
    if (mice) App::MgrPrefab()->Unload(mice.get(), 0);
    // A newer run may have replaced m_Mice during the waits; its references must survive this
    // older run's end.
    if (m_Mice == mice) {
        m_Mice = nullptr;
        m_MiceAni = nullptr;
    }
}

void PanicMiceEvent::RaiseOrders(SceneObject& mice) const {
    if (auto* sprite = mice.GetComponent<SpriteRenderer>()) sprite->sortingOrder = kLoadOrder;
    const size_t count = mice.transform().childCount();
    if (count < kRaisedChildren)
        Log::Warning(gameObject().path() + ": \"" + mice.name() + "\" has " + std::to_string(count) +
                     " children, not the " + std::to_string(kRaisedChildren) + " mice it should have");
    // Stops at the smaller of the two counts: a single child is still raised, a third keeps its
    // order.
    for (size_t i = 0; i < count && i < kRaisedChildren; ++i)
        if (auto* sprite = mice.transform().GetChild(i)->gameObject().GetComponent<SpriteRenderer>())
            sprite->sortingOrder = kMiceOrder;
}

DINO_REGISTER(PanicMiceEvent, Script) {
    using Self = PanicMiceEvent;
    t.Field("_PlayerSurprised", &Self::_PlayerSurprised);
    t.Field("_LoadMiceParent", &Self::_LoadMiceParent);
    t.Field("_OR", &Self::_OR);
    t.Field("m_Mice", &Self::m_Mice);
    t.Field("m_MiceAni", &Self::m_MiceAni);
    t.Field("m_PlayerControl", &Self::m_PlayerControl);
}

}  // namespace dino
