// The authoring step of the water: everything CreateWater builds from the settings. The water bake
// runs it on the scene's water objects at asset build time; Awake runs it for a water the scene
// carries no bake for.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "water/Water.h"
#include "water/WaterDetector.h"

namespace dino {

namespace {

template <class T>
T* GetOrAdd(SceneObject& o) {
    if (T* c = o.GetComponent<T>()) return c;
    return o.AddComponent<T>();
}

// sqrt(1 - q^2), kept real where rounding puts q a hair past 1 at the ends of the row.
float Arc(float q) {
    return std::sqrt(std::max(0.f, 1 - q * q));
}

}  // namespace

void Water::CreateWater() {
    if (_EdgeCount < kMinEdgeCount) {
        Log::Error("Water on '" + gameObject().path() + "': cannot build a surface of " +
                   std::to_string(_EdgeCount) + " segments, at least " + std::to_string(kMinEdgeCount) +
                   " are needed");
        return;
    }
    InitColor();
    m_NodeCount = _EdgeCount + 1;
    m_IdleForces.assign(static_cast<size_t>(m_NodeCount), 0.f);
    m_IdlePushed.clear();
    Camera* cam = Camera::main();
    m_CameraTra = cam ? &cam->transform() : nullptr;
    DestroyColiders();
    AllocateNodes();
    DeriveRange();
    SetupColliders();
    ShapeHeights();
    FillVectors();
    CreateDetectors();
    MeshFromVectors();
    SettleIdleWaves();
}

// The water's body in the art kit's look, tinted by _Color: a light surface line along the top (the
// mesh's top edge follows the waves, so the line does too), a lighter band under it, and a tint
// that deepens toward the bottom. The top row of the texture is the surface.
std::shared_ptr<Texture> Water::BodyTexture(Color tint) {
    constexpr int kRows = 64;
    constexpr int kLineRows = 2;   // about 0.075 units on a pool 2.4 deep
    constexpr int kLightRows = 8;  // the lighter band under the line
    const Color deep{0.08f, 0.22f, 0.5f, 1};
    std::vector<uint8_t> px(kRows * 4);
    for (int row = 0; row < kRows; ++row) {
        Color c;
        if (row < kLineRows) {
            c = Color::Lerp(tint, Color::White(), 0.7f);
            c.a = std::max(tint.a, 0.95f);
        } else if (row < kLightRows) {
            c = Color::Lerp(tint, Color::White(), 0.25f);
        } else {
            const float depth =
                static_cast<float>(row - kLightRows) / static_cast<float>(kRows - 1 - kLightRows);
            c = Color::Lerp(tint, deep, 0.35f * depth);
            c.a = std::min(1.f, tint.a + 0.12f * depth);
        }
        const auto channel = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        };
        const uint8_t rgba[4] = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        std::copy(rgba, rgba + 4, px.begin() + row * 4);
    }
    return Texture::FromPixels(1, kRows, std::move(px));
}

void Water::InitColor() {
    auto material = std::make_shared<Material>(BodyTexture(_Color));
    material->shader = Material::kDefaultShader;  // unlit, alpha-blended
    GetOrAdd<MeshRenderer>(gameObject())->material = std::move(material);
}

void Water::DestroyColiders() {
    std::vector<SceneObject*> triggers;
    for (auto& child : gameObject().children())
        if (child->name() == "Trigger") triggers.push_back(child.get());
    for (SceneObject* t : triggers) World::current->DestroyImmediate(t);
    m_Colliders.clear();
}

void Water::AllocateNodes() {
    const size_t n = static_cast<size_t>(m_NodeCount);
    _NodeXs.assign(n, 0.f);
    _NodeYs.assign(n, 0.f);
    _Velocities.assign(n, 0.f);
    _Accelerations.assign(n, 0.f);
    _Tops.assign(n, 0.f);
    _Bottoms.assign(n, 0.f);
    _Vectors.assign(2 * n, Vector3{});
    _ColliderPoints.clear();
    m_LeftDeltas.assign(n, 0.f);
    m_RightDeltas.assign(n, 0.f);
    const float w = _Size.x;
    for (size_t i = 0; i < n; ++i)
        _NodeXs[i] = -w / 2 + w * static_cast<float>(i) / static_cast<float>(_EdgeCount);
}

void Water::SetupColliders() {
    GetOrAdd<BoxCollider2D>(gameObject())->setIsTrigger(true);
    GetOrAdd<PolygonCollider2D>(gameObject())->setIsTrigger(true);
}

void Water::ShapeHeights() {
    const float h = _Size.y, w = _Size.x;
    for (size_t i = 0; i < _NodeXs.size(); ++i) {
        const float x = _NodeXs[i];
        const float u = static_cast<float>(i) / static_cast<float>(_EdgeCount);
        float top = h / 2, bottom = -h / 2;
        switch (_Shape) {
            case Shape::Rectangle:
                break;
            case Shape::BottomEllipse:
                bottom = h / 2 - h * Arc(x / (w / 2));
                break;
            case Shape::RightHalfBottomEllipse:
                bottom = h / 2 - h * Arc(u);
                break;  // deepest at the left end
            case Shape::LeftHalfBottomEllipse:
                bottom = h / 2 - h * Arc(1 - u);
                break;  // deepest at the right end
            case Shape::TopEllipse:
                top = -h / 2 + h * Arc(x / (w / 2));
                break;
        }
        _Tops[i] = top;
        _Bottoms[i] = bottom;
        _NodeYs[i] = top;
    }
    auto* box = gameObject().GetComponent<BoxCollider2D>();
    auto* outline = gameObject().GetComponent<PolygonCollider2D>();
    if (_Shape == Shape::TopEllipse) {
        for (size_t i = 0; i < _NodeXs.size(); ++i) _ColliderPoints.emplace_back(_NodeXs[i], _NodeYs[i]);
        outline->setPoints(_ColliderPoints);
        outline->setEnabled(true);
        return;
    }
    box->setSize({w, h});
    box->setOffset({0, 0});
    // Only the TopEllipse outline means anything. Left on, a new polygon collider's default
    // pentagon in the middle of the water would end and begin contacts of bodies still inside.
    outline->setEnabled(false);
}

void Water::FillVectors() {
    for (size_t i = 0; i < _NodeXs.size(); ++i) {
        _Vectors[2 * i] = {_NodeXs[i], _Bottoms[i], 0};
        _Vectors[2 * i + 1] = {_NodeXs[i], _NodeYs[i], 0};
    }
}

void Water::MeshFromVectors() {
    const size_t n = _Vectors.size() / 2;
    std::vector<Vector2> uvs(2 * n);
    std::vector<int> triangles;
    triangles.reserve(6 * (n - 1));
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        uvs[2 * i] = {u, 0};
        uvs[2 * i + 1] = {u, 1};
    }
    for (int k = 0; k + 1 < static_cast<int>(n); ++k)
        triangles.insert(triangles.end(), {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 2, 2 * k + 1, 2 * k + 3});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(_Vectors);
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    GetOrAdd<MeshRenderer>(gameObject())->mesh = mesh;
    m_Mesh = std::move(mesh);
}

void Water::CreateDetectors() {
    const float w = _Size.x, e = static_cast<float>(_EdgeCount);
    for (int k = 0; k < _EdgeCount; ++k) {
        auto child = std::make_unique<SceneObject>("Trigger");
        child->setLayer(gameObject().layer());  // touch masks that leave out the water leave these out too
        child->transform().setLocalPosition(
            {-w / 2 + w * (static_cast<float>(k) + 0.5f) / e, _Tops[k] - 0.5f, 0});
        child->transform().setLocalScale({w / e, 1, 1});
        child->AddComponent<BoxCollider2D>()->setIsTrigger(true);  // the default 1 x 1 box
        auto* detector = child->AddComponent<WaterDetector>();
        World::current->Place(std::move(child), &gameObject());
        m_Colliders.emplace_back(detector);
    }
}

void Water::SettleIdleWaves() {
    if (_IdleWaveNum * 10 > m_NodeCount) return;
    for (int round = 0; round < kSettleRounds; ++round) {
        IdleWave();
        WaveLaw();
        UpdateWater();
    }
    if (_Type == Type::Animation) DestroyColiders();
}

}  // namespace dino
