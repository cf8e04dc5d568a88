// One physics step of a busy scene: a kinematic drum of eight wall colliders turning with 49 dynamic
// bodies tumbling inside, 10 of them carrying a trigger, 20 static trigger areas in the drum and 13
// static colliders elsewhere: 50 bodies, 100 colliders, 30 of them triggers. The same bodies are
// stepped by raw Box2D and by the engine module (transform sync both ways, our trigger pass, event
// dispatch to scripts). Goal: the module within 1.25x raw Box2D and under 0.2 ms.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/RigidBody2D.h"

using namespace dino;

namespace {

constexpr float kDt = 0.02f;
constexpr int kWalls = 8, kBodies = 49, kCarriers = 10, kZones = 20, kOthers = 13;
constexpr float kDrumRadius = 6, kDrumTurn = 0.5f;  // radians per second

// The scene, described once for both worlds.
struct Wall {
    Vector2 center;
    float angle;
};
struct Piece {
    Vector2 pos;
    bool round;
};

std::vector<Wall> Walls() {
    std::vector<Wall> w;
    for (int i = 0; i < kWalls; ++i) {
        const float a = static_cast<float>(i) * 2 * 3.14159265f / kWalls;
        w.push_back({{kDrumRadius * std::cos(a), kDrumRadius * std::sin(a)}, a + 3.14159265f / 2});
    }
    return w;
}
std::vector<Piece> Pieces() {
    std::vector<Piece> p;
    for (int i = 0; i < kBodies; ++i)
        p.push_back({{-3 + static_cast<float>(i % 7), -3 + static_cast<float>(i / 7)}, i % 2 == 0});
    return p;
}
Vector2 ZonePos(int i) {
    return {-3.5f + static_cast<float>(i % 5) * 1.75f, -3 + static_cast<float>(i / 5) * 2};
}
Vector2 OtherPos(int i) {
    return {-30 + static_cast<float>(i) * 3, -20};
}

const Vector2 kWallSize{4.8f, 0.5f}, kZoneSize{1, 1}, kOtherSize{2, 1};
constexpr float kPieceHalf = 0.3f, kCarriedRadius = 0.5f;

// ---- raw Box2D ------------------------------------------------------------------------------------

bool gSensorContacts = true;
b2FixtureDef Fixture(const b2Shape* s, float area, bool sensor) {
    b2FixtureDef d;
    d.shape = s;
    d.density = sensor ? 0 : 1 / area;  // a mass of 1 per body, as the module gives
    d.friction = 0.4f;
    d.isSensor = sensor;
    if (sensor && !gSensorContacts) d.filter.maskBits = 0;
    return d;
}

std::unique_ptr<b2World> BuildRaw() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef drumDef;
    drumDef.type = b2_kinematicBody;
    drumDef.angularVelocity = kDrumTurn;
    b2Body* drum = world->CreateBody(&drumDef);
    for (const Wall& w : Walls()) {
        b2PolygonShape s;
        s.SetAsBox(kWallSize.x / 2, kWallSize.y / 2, {w.center.x, w.center.y}, w.angle);
        b2FixtureDef d = Fixture(&s, 1, false);
        d.density = 0;
        drum->CreateFixture(&d);
    }
    int carried = 0;
    for (const Piece& p : Pieces()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.pos.x, p.pos.y);
        def.angularDamping = 0.05f;
        b2Body* b = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kPieceHalf;
        b2PolygonShape box;
        box.SetAsBox(kPieceHalf, kPieceHalf);
        const float area = p.round ? 3.14159265f * kPieceHalf * kPieceHalf : 4 * kPieceHalf * kPieceHalf;
        b2FixtureDef d = Fixture(p.round ? static_cast<b2Shape*>(&circle) : &box, area, false);
        b->CreateFixture(&d);
        if (carried < kCarriers) {
            ++carried;
            b2CircleShape sensor;
            sensor.m_radius = kCarriedRadius;
            b2FixtureDef sd = Fixture(&sensor, 1, true);
            b->CreateFixture(&sd);
        }
    }
    auto addStatic = [&](Vector2 pos, Vector2 size, bool sensor) {
        b2BodyDef def;
        def.position.Set(pos.x, pos.y);
        b2PolygonShape s;
        s.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef d = Fixture(&s, 1, sensor);
        d.density = 0;
        world->CreateBody(&def)->CreateFixture(&d);
    };
    for (int i = 0; i < kZones; ++i) addStatic(ZonePos(i), kZoneSize, true);
    for (int i = 0; i < kOthers; ++i) addStatic(OtherPos(i), kOtherSize, false);
    return world;
}

void BM_RawBox2DStep(benchmark::State& state) {
    gSensorContacts = state.range(0) != 0;
    auto world = BuildRaw();
    for (int i = 0; i < 200; ++i) world->Step(kDt, 8, 3);
    for (auto _ : state) world->Step(kDt, 8, 3);
    int awake = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
    state.counters["awake"] = awake;
    int touching = 0;
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["touching"] = touching;
    state.counters["contacts"] = world->GetContactCount();
}
// The machine is shared: the fastest of several repetitions says most about the code.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// boxSensors:1 is the comparison: Box2D doing its own sensor work. boxSensors:0 gives the sensors no
// contacts at all: Box2D with no trigger work of any kind, the floor under both.
BENCHMARK(BM_RawBox2DStep)
    ->ArgName("boxSensors")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// ---- the module -----------------------------------------------------------------------------------

// What a game prop does with its contacts, at the least: hears them.
struct Counter : Script {
    long* heard = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*heard; }
    void OnTriggerStay2D(Collider2D&) override { ++*heard; }
    void OnTriggerExit2D(Collider2D&) override { ++*heard; }
    void OnCollisionEnter2D(Collision2D&) override { ++*heard; }
};

void BuildScene(long* heard) {
    SceneObject* drum = SceneObject::Create("drum");
    auto* drumBody = drum->AddComponent<RigidBody2D>();
    drumBody->setBodyType(RigidbodyType2D::Kinematic);
    drumBody->setAngularVelocity(kDrumTurn * 57.2957795f);
    for (const Wall& w : Walls()) {
        SceneObject* o = SceneObject::Create("wall", drum);
        o->transform().setLocalPosition({w.center.x, w.center.y, 0});
        o->transform().setLocalEulerAngles({0, 0, w.angle * 57.2957795f});
        o->AddComponent<BoxCollider2D>()->setSize(kWallSize);
    }
    int carried = 0;
    for (const Piece& p : Pieces()) {
        SceneObject* o = SceneObject::Create("piece");
        o->transform().setPosition({p.pos.x, p.pos.y, 0});
        o->AddComponent<RigidBody2D>();
        if (p.round)
            o->AddComponent<CircleCollider2D>()->setRadius(kPieceHalf);
        else
            o->AddComponent<BoxCollider2D>()->setSize({2 * kPieceHalf, 2 * kPieceHalf});
        if (carried < kCarriers) {
            ++carried;
            SceneObject* sensor = SceneObject::Create("sensor", o);
            auto* c = sensor->AddComponent<CircleCollider2D>();
            c->setRadius(kCarriedRadius);
            c->setIsTrigger(true);
            o->AddComponent<Counter>()->heard = heard;
        }
    }
    for (int i = 0; i < kZones; ++i) {
        SceneObject* o = SceneObject::Create("zone");
        o->transform().setPosition({ZonePos(i).x, ZonePos(i).y, 0});
        auto* c = o->AddComponent<BoxCollider2D>();
        c->setSize(kZoneSize);
        c->setIsTrigger(true);
        o->AddComponent<Counter>()->heard = heard;
    }
    for (int i = 0; i < kOthers; ++i) {
        SceneObject* o = SceneObject::Create("other");
        o->transform().setPosition({OtherPos(i).x, OtherPos(i).y, 0});
        o->AddComponent<BoxCollider2D>()->setSize(kOtherSize);
    }
}

void BM_PhysicsWorld2DStep(benchmark::State& state) {
    Engine engine{EngineOptions{.fixedFrameDelta = kDt}};
    PhysicsWorld2D& physics = engine.AddModule(std::make_unique<PhysicsWorld2D>());
    long heard = 0;
    BuildScene(&heard);
    engine.RunFrames(200);
    for (auto _ : state) physics.OnPhysicsStep(kDt);
    int awake = 0;
    for (RigidBody2D* b : physics.bodies())
        awake += b->IsAwake() && b->bodyType() == RigidbodyType2D::Dynamic;
    state.counters["awake"] = awake;
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(heard) / (200 + state.iterations()));
    state.counters["colliders"] = static_cast<double>(physics.colliders().size());
}
BENCHMARK(BM_PhysicsWorld2DStep)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
