/*
 * Shared base for the physics tests: an engine with a physics module, helpers to build objects,
 * and a script that records contacts. Step runs frames, physics calls the hooks of each
 * ContactLog, and these append to the fixture's log, which tests compare or search with Count. A
 * ContactLog needs its log pointer set before any contact arrives; Listen does that.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace dino::test {

// Writes "<object>:<Hook>:<other object>" for every contact hook it hears; optional reactions let a
// test change the scene from inside a handler.
struct ContactLog : Script {
    std::vector<std::string>* log = nullptr;
    // Either reaction may stay empty; it is called after the entry is written, so whatever it
    // triggers is logged behind its cause.
    std::function<void(const char* hook, Collider2D& other)> onTrigger;
    std::function<void(const char* hook, Collision2D& c)> onCollision;
    // Enters, stays and exits share this list in order of arrival, so front() is the oldest and
    // back() the latest. Don't hold a reference into it across a Step: a new record can reallocate
    // it.
    std::vector<Collision2D> collisions;  // copies, for tests that inspect the records

    void OnTriggerEnter2D(Collider2D& o) override { Trigger("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Trigger("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Trigger("TriggerExit", o); }
    void OnCollisionEnter2D(Collision2D& c) override { Collision("CollisionEnter", c); }
    void OnCollisionStay2D(Collision2D& c) override { Collision("CollisionStay", c); }
    void OnCollisionExit2D(Collision2D& c) override { Collision("CollisionExit", c); }

  private:
    void Trigger(const char* hook, Collider2D& o) {
        log->push_back(name() + ":" + hook + ":" + o.name());
        if (onTrigger) onTrigger(hook, o);
    }
    void Collision(const char* hook, Collision2D& c) {
        // A collision may have no object to name; it is then logged as "?".
        log->push_back(name() + ":" + hook + ":" + (c.gameObject() ? c.gameObject()->name() : "?"));
        collisions.push_back(c);
        if (onCollision) onCollision(hook, c);
    }
};

// A headless engine with 0.02 s frames (one physics step each) and the physics module.
class PhysicsTest : public ::testing::Test {
  protected:
    // The engine owns the module; the pointer kept here is only borrowed.
    PhysicsTest() { physics = &engine.AddModule(std::make_unique<PhysicsWorld2D>()); }

    SceneObject* Make(const std::string& name, Vector2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        // The position is set after parenting and is a world position: a foot at y = 0.3 under a
        // crate at y = 1 lies below the crate.
        o->transform().setPosition({pos.x, pos.y, 0});
        return o;
    }
    RigidBody2D* Body(SceneObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* b = o->AddComponent<RigidBody2D>();
        b->setBodyType(type);
        return b;
    }
    // Without a RigidBody2D on the object or a parent, the collider acts as fixed scenery.
    BoxCollider2D* Box(SceneObject* o, Vector2 size = {1, 1}, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    ContactLog* Listen(SceneObject* o) {
        auto* l = o->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }
    // Step(50) is one simulated second.
    void Step(int frames = 1) { engine.RunFrames(frames); }
    int Count(const std::string& entry) const {
        // Entries must match whole, not in part.
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    PhysicsWorld2D* physics = nullptr;
    std::vector<std::string> log;
};

}  // namespace dino::test
