#include "water/Water.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "water/FloatingObject.h"
#include "water/ISwimmer.h"
#include "water/WaterMath.h"

namespace dino {

bool Water::IsBuilt() const {
    if (_EdgeCount < kMinEdgeCount) return false;
    const size_t n = static_cast<size_t>(_EdgeCount) + 1;
    for (const auto* a : {&_NodeXs, &_NodeYs, &_Velocities, &_Accelerations, &_Tops, &_Bottoms})
        if (a->size() != n) return false;
    return _Vectors.size() == 2 * n;
}

void Water::Awake() {
    if (IsBuilt()) return;
    if (_EdgeCount < kMinEdgeCount) {
        Log::Error("Water on '" + gameObject().path() + "': _EdgeCount is " + std::to_string(_EdgeCount) +
                   ", at least " + std::to_string(kMinEdgeCount) +
                   " segments are needed; the water stays still");
        return;
    }
    // A water placed by code or from a template, or a scene that skipped the bake: build it now,
    // exactly as the bake would have.
    Log::Warning(
        "Water on '" + gameObject().path() +
        "': the scene holds no baked surface for these settings (the water bake builds it); building it now");
    CreateWater();
}

void Water::Start() {
    Init();
}

void Water::Init() {
    m_Gravity = std::fabs(Physics2D::gravity().y);
    m_Transform = &transform();
    m_NodeCount = _EdgeCount + 1;
    ClearIdleForces();
    m_IdleForces.assign(static_cast<size_t>(std::max(m_NodeCount, 0)), 0.f);
    if (!IsBuilt()) return;
    // The scene keeps the arrays; the mesh and its material are made again from them.
    // A copy of a water shares its original's mesh until it makes its own: each rewrites its window.
    auto* r = gameObject().GetComponent<MeshRenderer>();
    m_Mesh = r ? r->mesh : nullptr;
    if (!m_Mesh || m_Mesh.use_count() > 2 || m_Mesh->vertices().size() != _Vectors.size()) MeshFromVectors();
    if (!gameObject().GetComponent<MeshRenderer>()->material) InitColor();
    Camera* cam = Camera::main();
    m_CameraTra = cam ? &cam->transform() : nullptr;
    DeriveRange();
    m_LeftDeltas.assign(static_cast<size_t>(m_NodeCount), 0.f);
    m_RightDeltas.assign(static_cast<size_t>(m_NodeCount), 0.f);
    m_Swimmer = nullptr;
    if (_UserScript)
        if (SceneObject* player = SceneObject::Find("Player"))
            if (ISwimmer* swimmer = player->GetComponent<ISwimmer>())
                m_Swimmer = dynamic_cast<Component*>(swimmer);
}

void Water::DeriveRange() {
    const float half = static_cast<float>(_MaxActiveNodes) / 2;
    m_EdgeUnit = _NodeXs[1] - _NodeXs[0];
    m_MinX = _NodeXs[0] - m_EdgeUnit * half;
    m_MaxX = _NodeXs.back() + m_EdgeUnit * half;
    m_NodeFrom = 0;
    m_NodeTo = m_NodeCount;
}

void Water::FixedUpdate() {
    if (!Simulates()) return;
    UpdateRange();
    IdleWave();
    WaveLaw();
    UpdateWater();
    if (_UsePhysics && _Type == Type::Interaction) WaterPhysics();
}

void Water::UpdateRange() {
    if (!m_CameraTra || !m_Transform) {
        m_NodeFrom = 0;
        m_NodeTo = m_NodeCount;
        return;
    }
    const float c = m_Transform->InverseTransformPoint(m_CameraTra->position()).x;
    if (c < m_MinX || c > m_MaxX) {
        m_NodeFrom = m_NodeTo = 0;
        return;
    }
    if (m_NodeCount < _MaxActiveNodes) {
        m_NodeFrom = 0;
        m_NodeTo = m_NodeCount;
        return;
    }
    const float half = static_cast<float>(_MaxActiveNodes) * m_EdgeUnit / 2;
    auto node = [&](float x) {
        return std::clamp(WaterMath::RoundHalfEven((x - _NodeXs[0]) / m_EdgeUnit), 0, m_NodeCount);
    };
    m_NodeFrom = node(c - half);
    m_NodeTo = node(c + half);
}

void Water::ClearIdleForces() {
    for (int i : m_IdlePushed)
        if (i >= 0 && static_cast<size_t>(i) < m_IdleForces.size()) m_IdleForces[static_cast<size_t>(i)] = 0;
    m_IdlePushed.clear();
}

void Water::IdleWave() {
    // A push lasts one step, also when the pushers are switched off between two steps.
    ClearIdleForces();
    if (_IdleWaveNum < 1 || _IdleWaveNum * 10 > m_NodeCount || _IdleWaveForce <= 0) return;
    const int column = m_NodeCount / _IdleWaveNum;
    m_IdleWaveCounter = Mathf::MoveTowards(m_IdleWaveCounter, static_cast<float>(column - 1),
                                           Time::fixedDeltaTime() * _IdleWavesSpeed);
    const int idx = static_cast<int>(m_IdleWaveCounter);
    if (idx != m_LastIdleWaveColumn) {
        for (int k = 0; k < _IdleWaveNum; ++k) {
            const int node = idx + k * column;
            // Past the row only when the pushers were changed in the middle of a walk.
            if (node < 0 || node >= m_NodeCount) continue;
            m_IdleForces[static_cast<size_t>(node)] -= _IdleWaveForce;
            m_IdlePushed.push_back(node);
        }
        m_LastIdleWaveColumn = idx;
    }
    if (m_IdleWaveCounter == static_cast<float>(column - 1)) m_IdleWaveCounter = 0;
}

void Water::WaveLaw() {
    const int from = m_NodeFrom, to = m_NodeTo, last = m_NodeCount - 1;
    float* y = _NodeYs.data();
    float* v = _Velocities.data();
    for (int i = from; i < to; ++i) {
        const float a = -(_Tension * (y[i] - _Tops[i]) + v[i] * _Damping + m_IdleForces[i]);
        _Accelerations[i] = a;
        y[i] += v[i];
        v[i] += a;
    }
    // Only the entries of active nodes are ever written and read, so the scratch arrays need no
    // clearing: the step costs the window, not the surface.
    float* left = m_LeftDeltas.data();
    float* right = m_RightDeltas.data();
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (int i = from; i < to; ++i) {
            if (i > 0) {
                left[i] = _Spread * (y[i] - y[i - 1]);
                if (i == from)
                    v[i - 1] = 0;
                else
                    v[i - 1] += left[i];
            }
            if (i < last) {
                right[i] = _Spread * (y[i] - y[i + 1]);
                if (i == to - 1)
                    v[i + 1] = 0;
                else
                    v[i + 1] += right[i];
            }
        }
        for (int i = from; i < to; ++i) {
            if (i > 0) y[i - 1] += left[i];
            if (i < last) y[i + 1] += right[i];
        }
    }
}

void Water::UpdateWater() {
    for (size_t i = static_cast<size_t>(m_NodeFrom); i < static_cast<size_t>(m_NodeTo); ++i) {
        _Vectors[2 * i] = {_NodeXs[i], _Bottoms[i], 0};
        _Vectors[2 * i + 1] = {_NodeXs[i], _NodeYs[i], 0};
    }
    // The rest of the mesh already holds the same vertices: only the window is handed over.
    if (m_Mesh && m_NodeTo > m_NodeFrom) {
        const size_t first = 2 * static_cast<size_t>(m_NodeFrom);
        m_Mesh->SetVertices(first, std::span<const Vector3>(_Vectors).subspan(
                                       first, 2 * static_cast<size_t>(m_NodeTo - m_NodeFrom)));
    }
    BufferEdge();
}

void Water::BufferEdge() {
    for (int i = 0; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 6;
        const int j = m_NodeCount - 1 - i;
        _NodeYs[i] = _Tops[i] + t * (_NodeYs[i] - _Tops[i]);
        _NodeYs[j] = _Tops[j] + t * (_NodeYs[j] - _Tops[j]);
    }
}

void Water::WaterPhysics() {
    DropVanished();
    // The flat rest top, not the waves: a bobbing surface would shake what floats on it.
    const float surfaceY = transform().TransformPoint({_Size.x / 2, _Size.y / 2, 0}).y;
    const float dt = Time::fixedDeltaTime();
    for (size_t b = 0; b < m_Rigidbodies.size(); ++b) {
        RigidBody2D* body = m_Rigidbodies[b].get();
        FloatingObject* f = m_FloatingObjects[b].get();
        if (!body || !f) continue;
        const float mass = body->mass();
        Vector2 force = body->velocity() * (-_Drag * mass);
        // A float box without height or a density of zero or less floats nothing (bad scene data).
        if (f->_Size.y > 0 && f->_Density > 0) {
            const float bottom = f->m_Pos().y - f->_Size.y / 2;
            const float immersed = Mathf::Clamp01((surfaceY - bottom - f->_SinikDepth) / f->_Size.y);
            force.y += immersed * mass * body->gravityScale() * m_Gravity / f->_Density;
        }
        body->AddForce(force);
        if (f->_FixRotation) {
            float z = body->transform().eulerAngles().z;
            if (z > 180) z -= 360;
            body->transform().Rotate({0, 0, -z * dt}, Space::Self);
        }
        // Angular velocity reads in degrees per second, torque goes to Box2D per radian: in degrees
        // the drag would overshoot and flip the spin of any light body, growing it every step.
        body->AddTorque(-body->angularVelocity() * Mathf::Deg2Rad * _AngularDrag);
    }
}

// ---- floating bodies -----------------------------------------------------------------------

bool Water::Listed(const FloatingObject& f) const {
    return std::any_of(m_FloatingObjects.begin(), m_FloatingObjects.end(),
                       [&](const Ref<FloatingObject>& r) { return r.get() == &f; });
}

int& Water::Pairs(FloatingObject& f) {
    for (Touch& t : m_Touching)
        if (t.body.get() == &f) return t.pairs;
    m_Touching.push_back({&f, 0});
    return m_Touching.back().pairs;
}

void Water::List(FloatingObject& f, Collider2D& other) {
    RigidBody2D* body = other.attachedRigidbody();
    if (!body) return;
    m_Rigidbodies.emplace_back(body);
    m_FloatingObjects.emplace_back(&f);
}

void Water::Unlist(const FloatingObject& f) {
    for (size_t b = 0; b < m_FloatingObjects.size(); ++b) {
        if (m_FloatingObjects[b].get() != &f) continue;
        m_Rigidbodies.erase(m_Rigidbodies.begin() + static_cast<std::ptrdiff_t>(b));
        m_FloatingObjects.erase(m_FloatingObjects.begin() + static_cast<std::ptrdiff_t>(b));
        return;
    }
}

void Water::DropVanished() {
    std::erase_if(m_Touching, [](const Touch& t) { return !t.body; });
    for (size_t b = m_Rigidbodies.size(); b-- > 0;) {
        if (m_Rigidbodies[b] && m_FloatingObjects[b]) continue;
        m_Rigidbodies.erase(m_Rigidbodies.begin() + static_cast<std::ptrdiff_t>(b));
        m_FloatingObjects.erase(m_FloatingObjects.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

void Water::OnTriggerEnter2D(Collider2D& other) {
    auto* f = other.gameObject().GetComponent<FloatingObject>();
    if (!f) return;
    ++Pairs(*f);
    if (Listed(*f)) return;
    if (_IntoWaterAudio && _Type == Type::Interaction) {
        // Carried in or just dropped by a finger: the dinosaur's own contact script decides.
        if (_UserScript && PlayerIsDragged()) return;
        RigidBody2D* body = other.attachedRigidbody();
        PlayOnce(_IntoWaterAudio, body ? 0.05f * body->velocity().Magnitude() : 1.f);
    }
    List(*f, other);
}

// A body that came in while the dinosaur was held or just dropped was left unlisted; once that is
// over it floats like any other (else a dropped dinosaur would sink to the bottom and stay there).
void Water::OnTriggerStay2D(Collider2D& other) {
    auto* f = other.gameObject().GetComponent<FloatingObject>();
    if (!f || Listed(*f)) return;
    if (_UserScript && PlayerIsDragged()) return;
    List(*f, other);
}

void Water::OnTriggerExit2D(Collider2D& other) {
    auto* f = other.gameObject().GetComponent<FloatingObject>();
    if (!f) return;
    for (size_t t = 0; t < m_Touching.size(); ++t) {
        if (m_Touching[t].body.get() != f) continue;
        if (--m_Touching[t].pairs > 0) return;
        m_Touching.erase(m_Touching.begin() + static_cast<std::ptrdiff_t>(t));
        break;
    }
    Unlist(*f);
}

DINO_REGISTER(Water, Script) {
    t.Field("_Type", &Water::_Type);
    t.Field("_Shape", &Water::_Shape);
    t.Field("_Color", &Water::_Color);
    t.Field("_Size", &Water::_Size);
    t.Field("_EdgeCount", &Water::_EdgeCount);
    t.Field("_MaxActiveNodes", &Water::_MaxActiveNodes);
    t.Field("_Tension", &Water::_Tension);
    t.Field("_Damping", &Water::_Damping);
    t.Field("_Spread", &Water::_Spread);
    t.Field("_IdleWaveNum", &Water::_IdleWaveNum);
    t.Field("_IdleWaveForce", &Water::_IdleWaveForce);
    t.Field("_IdleWavesSpeed", &Water::_IdleWavesSpeed);
    t.Field("_Splash", &Water::_Splash);
    t.Field("_SplashRate", &Water::_SplashRate);
    t.Field("_SplashAudio", &Water::_SplashAudio);
    t.Field("_IntoWaterAudio", &Water::_IntoWaterAudio);
    t.Field("_VelocityScale", &Water::_VelocityScale);
    t.Field("_MaxVelocity", &Water::_MaxVelocity);
    t.Field("_UsePhysics", &Water::_UsePhysics);
    t.Field("_Drag", &Water::_Drag);
    t.Field("_AngularDrag", &Water::_AngularDrag);
    t.Field("_UserScript", &Water::_UserScript);
    t.Field("_NodeXs", &Water::_NodeXs);
    t.Field("_NodeYs", &Water::_NodeYs);
    t.Field("_Velocities", &Water::_Velocities);
    t.Field("_Accelerations", &Water::_Accelerations);
    t.Field("_Tops", &Water::_Tops);
    t.Field("_Bottoms", &Water::_Bottoms);
    t.Field("_Vectors", &Water::_Vectors);
    t.Field("_ColliderPoints", &Water::_ColliderPoints);
    t.Field("m_Gravity", &Water::m_Gravity);
    t.Field("m_NodeCount", &Water::m_NodeCount);
    t.Field("m_NodeFrom", &Water::m_NodeFrom);
    t.Field("m_NodeTo", &Water::m_NodeTo);
    t.Field("m_MinX", &Water::m_MinX);
    t.Field("m_MaxX", &Water::m_MaxX);
    t.Field("m_EdgeUnit", &Water::m_EdgeUnit);
    t.Field("m_LastWaterAudioTime", &Water::m_LastWaterAudioTime);
    t.Field("m_IdleWaveCounter", &Water::m_IdleWaveCounter);
    t.Field("m_LastIdleWaveColumn", &Water::m_LastIdleWaveColumn);
    t.Method("CreateWater", &Water::CreateWater);
    t.Method("Init", &Water::Init);
}

}  // namespace dino
