#include "interactions/pattern/InteractionEvent.h"

#include <memory>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

bool InteractionEvent::InitInteraction(std::initializer_list<SceneField> required) {
    m_Player = SceneObject::FindWithTag("Player");
    m_PlayerControl = m_Player ? m_Player->GetComponent<Player_Controller>() : nullptr;
    m_CameraFollow = CameraFollow::Main();
    m_Ready = static_cast<bool>(m_PlayerControl);
    if (!m_Ready) Log::Error(gameObject().path() + ": no dinosaur (tag \"Player\" with a Player_Controller) in the scene");
    for (const SceneField& f : required) {
        if (f.set) continue;
        Log::Error(gameObject().path() + ": scene field " + f.name + " is not set; the interaction stays idle");
        m_Ready = false;
    }
    return m_Ready;
}

bool InteractionEvent::Ready() const { return m_Ready && m_Player && m_PlayerControl; }

void InteractionEvent::HandToSystem() { m_PlayerControl->_ControlMode = ControlMode::SystemControl; }

void InteractionEvent::GiveControlBack() { m_PlayerControl->GiveControlBack(); }

float InteractionEvent::DistanceToPlayer(const Transform& point) const {
    return Vector3::Distance(m_Player->transform().position(), point.position());
}

void InteractionEvent::StopPlayer() {
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->Play("Idle");
    m_PlayerControl->_Left = false;
    m_PlayerControl->_Right = false;
}

void InteractionEvent::Arrive(const Transform& point, float facing) {
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->Play("Idle");
    PlacePlayer(point, facing);
}

void InteractionEvent::MovePlayerTo(const Transform& point) {
    Transform& t = m_Player->transform();
    t.setPosition(point.position());
    t.setLocalRotation(point.localRotation());
}

void InteractionEvent::PlacePlayer(const Transform& point, float facing) {
    MovePlayerTo(point);
    m_Player->transform().setLocalScale({facing, 1, 1});
}

void InteractionEvent::ShowPlayerAt(const Transform& point, float facing) {
    PlacePlayer(point, facing);
    m_Player->SetActive(true);
}

void InteractionEvent::HidePlayer() { m_Player->SetActive(false); }

void InteractionEvent::SetPlayerKinematic(bool kinematic) {
    if (auto* body = m_Player->GetComponent<RigidBody2D>())
        body->setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void InteractionEvent::SetCameraFollow(bool follow) {
    if (m_CameraFollow) m_CameraFollow->_IsFollow = follow;
}

SceneObject* InteractionEvent::CameraObject() const {
    if (m_CameraFollow) return &m_CameraFollow->gameObject();
    Camera* cam = Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}

void InteractionEvent::GlideCamera(const Transform& point, float seconds, bool worldSpace) {
    SceneObject* cam = CameraObject();
    if (!cam) return;
    const Vector3 p = point.position();
    const float z = worldSpace ? cam->transform().position().z : cam->transform().localPosition().z;
    TweenPosition::Begin(*cam, seconds, {p.x, p.y, z}, worldSpace);
}

Co InteractionEvent::CreateLoad(SceneObject* parent, std::string name, Ref<SceneObject>& into) {
    into = nullptr;
    // The handle may run after this script is gone (a bundle arriving late): it only fills the slot.
    auto slot = std::make_shared<Ref<SceneObject>>();
    auto arrived = std::make_shared<bool>(false);
    App::MgrPrefab()->Create(
        parent, name,
        [slot, arrived](SceneObject* go) {
            *slot = go;
            *arrived = true;
        },
        PrefabFrom::Auto);
    // Packaged templates are made inside Create: if it did not arrive, it never will.
    const bool fromBundle = App::MgrConfig() && App::MgrConfig()->_AssetType == AssetType::Bundle;
    if (!*arrived && fromBundle) {
        const float giveUp = Time::time() + kLoadPatience;
        WaitUntil came([arrived, giveUp] { return *arrived || Time::time() >= giveUp; });
        co_await came;
    }
    into = *slot;
    if (!into) {
        Log::Warning(gameObject().path() + ": the load animation object \"" + name + "\" could not be made");
        OnLoadMissing();
    }
}

void InteractionEvent::ReleaseLoad(Ref<SceneObject>& load) {
    if (load) App::MgrPrefab()->Unload(load.get(), 0);
    load = nullptr;
}

void InteractionEvent::OnLoadMissing() {
    if (!Ready()) return;
    m_Player->SetActive(true);
    SetPlayerKinematic(false);
    SetCameraFollow(true);
    GiveControlBack();
}

}  // namespace dino
