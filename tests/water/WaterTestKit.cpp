/*
 * Builds the objects the water tests share: a player, a water, a floating body, a camera, a splash
 * template and a silent clip. Waters, bodies and cameras are configured completely before they are
 * handed to the current world, which must therefore exist first. The references returned point
 * into objects the caller no longer owns through a pointer; tests remove them with
 * DestroyImmediate.
 */
#include "WaterTestKit.h"

#include "platform/audio/AudioClip.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Template.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino {

namespace test {

DINO_REGISTER(StandInSwimmer, Script) {}

SceneObject& PlacePlayer(bool held) {
    SceneObject* p = SceneObject::Create("Player");
    p->AddComponent<StandInSwimmer>()->held = held;
    return *p;
}

Water& PlaceWater(const std::function<void(Water&)>& setup, Vector3 position, const char* name) {
    auto obj = std::make_unique<SceneObject>(name);
    obj->setTag("Water");
    obj->transform().setLocalPosition(position);
    obj->AddComponent<MeshRenderer>();
    auto* water = obj->AddComponent<Water>();
    // Must precede CreateWater, which builds the water from the fields set here.
    if (setup) setup(*water);
    water->CreateWater();
    World::current->Place(std::move(obj));
    return *water;
}

SceneObject& PlaceBody(const BodySetup& s, const char* name) {
    auto obj = std::make_unique<SceneObject>(name);
    obj->transform().setLocalPosition({s.position.x, s.position.y, 0});
    obj->transform().setLocalEulerAngles({0, 0, s.rotation});
    auto* body = obj->AddComponent<RigidBody2D>();
    body->setBodyType(s.type);
    body->setGravityScale(s.gravityScale);
    body->setVelocity(s.velocity);
    obj->AddComponent<BoxCollider2D>()->setSize(s.size);
    auto* f = obj->AddComponent<FloatingObject>();
    f->_Size = s.size;
    // The centre moves only the float box, not the collider. At y = 4.6 with centre (0, 1), a unit
    // float box starts at 5.1, above a top of 5, while the collider still reaches down to 4.1.
    f->_Center = s.center;
    f->_Density = s.density;
    f->_SinikDepth = s.sinkDepth;
    f->_FixRotation = s.fixRotation;
    return *World::current->Place(std::move(obj));
}

SceneObject& PlaceCamera(float x, float y) {
    auto obj = std::make_unique<SceneObject>("Main Camera");
    obj->setTag("MainCamera");
    obj->transform().setLocalPosition({x, y, -10});
    obj->AddComponent<Camera>()->orthographicSize = 10;
    return *World::current->Place(std::move(obj));
}

std::shared_ptr<Template> SplashTemplate() {
    auto root = std::make_unique<SceneObject>("water_splash");
    auto* ps = root->AddComponent<ParticleSystem>();
    // Left off, so a playing system shows that the splash itself started it.
    ps->playOnAwake = false;
    ps->useAutoRandomSeed = false;  // so a splash's particles draw nothing from the engine's source
    ps->burstCount = 8;
    return std::make_shared<Template>(std::move(root));
}

std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    const int rate = 8000;
    // The samples are all zero; only the length matters, as 0.2 seconds gives 1600 of them and
    // tests wait for the sound to end.
    return std::make_shared<AudioClip>(name, 1, rate,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), 0.f));
}

// Looks at direct children only and matches the start of the name, so "Audio:" counts every sound.
// Children already being destroyed are left out although they are still in the list.
int ChildrenNamed(const SceneObject& parent, const std::string& prefix) {
    int n = 0;
    for (auto& c : parent.children())
        if (c->name().rfind(prefix, 0) == 0 && !c->isDestroying()) ++n;
    return n;
}

}  // namespace test
}  // namespace dino
