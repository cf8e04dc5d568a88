// Splashes of the water surface: the push on the nearest node, the sound and the particles.
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "water/ISwimmer.h"
#include "water/Water.h"
#include "water/WaterMath.h"

namespace dino {

void Water::Splash(float xpos, Vector2 velocity) {
    if (_Type == Type::Animation || !Simulates()) return;
    const Vector2 v = velocity * 0.1f;
    const float vx = Mathf::Clamp(v.x * _VelocityScale.x, -0.05f * _MaxVelocity.x, 0.05f * _MaxVelocity.x);
    const float vy = Mathf::Clamp(v.y * _VelocityScale.y, -0.05f * _MaxVelocity.y, 0.05f * _MaxVelocity.y);
    const float first = _NodeXs.front(), last = _NodeXs.back();
    if (xpos < first || xpos > last) return;
    const int n =
        WaterMath::RoundHalfEven((xpos - first) / (last - first) * static_cast<float>(m_NodeCount - 1));
    _Velocities[static_cast<size_t>(n)] += 0.8f * vy + 0.2f * std::fabs(vx);

    if (!_Splash || !(Random::value() < _SplashRate)) return;
    auto* r = gameObject().GetComponent<MeshRenderer>();
    if (r && r->isVisible() && _SplashAudio && _Type == Type::Interaction) {
        // A dinosaur carried over the water, or just let go, makes no show of it.
        if (_UserScript && PlayerIsDragged()) return;
        SplashSound();
    }
    SplashParticles(n, vx, vy);
}

bool Water::PlayerIsDragged() {
    const auto* swimmer = dynamic_cast<const ISwimmer*>(m_Swimmer.get());
    return swimmer && swimmer->HeldOrJustDropped();
}

void Water::SplashSound() {
    const float now = Time::time();
    // Many detectors fire within a few steps of one crossing: one sound per short, uneven gap.
    if (now - m_LastWaterAudioTime > Random::Range(0.15f, 0.3f)) {
        PlayOnce(_SplashAudio, 1);
        m_LastWaterAudioTime = now;
    }
}

void Water::PlayOnce(const std::shared_ptr<AudioClip>& clip, float volume) {
    auto holder = std::make_unique<SceneObject>("Audio:" + clip->name());
    auto* source = holder->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = false;
    source->volume = Mathf::Clamp01(volume);
    source->playOnAwake = true;  // it starts as it is placed
    SceneObject* placed = World::current->Place(std::move(holder), &gameObject());
    World::current->Destroy(placed, static_cast<float>(clip->length()));
}

void Water::SplashParticles(int node, float vx, float vy) {
    if (_Splash->empty()) return;
    const size_t i = static_cast<size_t>(node);
    const Vector3 at = transform().TransformPoint({_NodeXs[i], _NodeYs[i] - 0.5f, 0});
    // The template's particles leave along its +z axis; this turns that up, leaning with vx.
    const Quaternion turn = Quaternion::Euler(Mathf::Clamp(45 * vx, -75, 75) - 90, 90, -90);
    SceneObject* splash = Instantiate(_Splash->root(), at, turn, &gameObject());
    if (!splash) return;
    const float lifetime = 2 * std::fabs(vx) + 0.5f + 4 * std::fabs(vy);
    if (auto* ps = splash->GetComponentInChildren<ParticleSystem>()) {
        const float speed = std::fabs(2.5f * vy) + 1;
        ps->startColor = _Color;
        ps->startSpeed = speed * speed + 5;
        ps->startLifetime = lifetime;
        if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
            ps->sortingLayerName = r->sortingLayerName;
            ps->sortingOrder = r->sortingOrder;
        }
        ps->Play();
    }
    World::current->Destroy(splash, lifetime);
}

}  // namespace dino
