#pragma once
// The gravel bridge as the Mountain has it: the room's template over a pit of the level's shape, the
// real dinosaur (Prefabs/Player, 400 kg) and a camera following it. Header only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "interactions/group2/GravelBridgeEvent.h"
#include "interactions/group2/GravelTriggerEvent.h"
#include "platform/audio/AudioModule.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "player/Player_Controller.h"

namespace dino::test {

// The pit's rims are at x 37 and 43, its sides slope 20 degrees down to its floor, 0.9 deep from
// 39.45 to 40.55; slab j spans 37 + j .. 38 + j with its top on y = 0. The dinosaur's body centre stands 0.67
// above its soles.
inline constexpr float kStand = 0.67f;
inline constexpr float kBridgeX = 40;

inline std::string BridgeScene(float playerX, float playerY) {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [)" +
           std::to_string(playerX) + R"(, 1.4, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 }, { "type": "UICamera" },
                      { "type": "CameraFollow", "_Target": "#player", "_YOffset": 0.73,
                        "_MinXAndY": [-100, 1.0], "_MaxXAndY": [200, 6.4] } ] },
    { "name": "Land", "tag": "Floor",
      "components": [ { "type": "PolygonCollider2D", "points": [
        [-40, 0], [37, 0], [39.45, -0.9], [40.55, -0.9], [43, 0], [120, 0], [120, -2.4], [-40, -2.4]] } ] },
    { "template": "Prefabs/Player", "id": "player", "name": "Player", "position": [)" +
           std::to_string(playerX) + ", " + std::to_string(playerY) + R"(] },
    { "template": "Prefabs/Mountain/gravelbridge", "name": "GravelBridge", "position": [40, 0] }
] })";
}

class GravelBridgeTest : public ::testing::Test {
  protected:
    void Load(float playerX, float playerY = kStand) {
        ASSERT_TRUE(game.LoadSceneText(BridgeScene(playerX, playerY)));
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        body = player->GetComponent<RigidBody2D>();
        bridge = game.Find("GravelBridge").GetComponent<GravelBridgeEvent>();
        ASSERT_TRUE(control && body && bridge);
        ASSERT_EQ(bridge->slabCount(), 6);
        game.StepFrames(1);
        if (AudioModule* a = AudioModule::Find()) a->mixer().ClearStarted();
    }

    SceneObject& Slab(int j) const { return *bridge->_Gravels[static_cast<size_t>(j)]; }
    RigidBody2D& SlabBody(int j) const { return *Slab(j).GetComponent<RigidBody2D>(); }
    GravelTriggerEvent& Trigger(int j) const { return *Slab(j).GetComponent<GravelTriggerEvent>(); }
    bool Held(int j) const { return SlabBody(j).constraints() == RigidbodyConstraints2D::FreezeAll; }
    bool PebbleHeld(int j, size_t k) const {
        return Trigger(j)._ChildGravels[k]->GetComponent<RigidBody2D>()->constraints() ==
               RigidbodyConstraints2D::FreezeAll;
    }
    float Now() { return static_cast<float>(game.engine().clock().time); }
    Vector3 At() const { return player->transform().position(); }

    // How many times the clip has started since the scene was loaded.
    static int Starts(const char* clip) {
        int n = 0;
        if (AudioModule* a = AudioModule::Find())
            for (auto& s : a->mixer().StartedSince(0)) n += s.name == clip;
        return n;
    }

    // Steps frames until `seconds` of game time have passed, noting for each slab the time from now
    // at which it was first let go (-1: never).
    std::vector<float> ReleaseTimes(float seconds) {
        std::vector<float> at(6, -1);
        const float start = Now();
        while (Now() - start < seconds) {
            game.StepFrames(1);
            for (size_t j = 0; j < at.size(); ++j)
                if (at[j] < 0 && !Held(static_cast<int>(j))) at[j] = Now() - start;
        }
        return at;
    }

    // The child drops the dinosaur from above slab j: let go in the air, it falls in DragEnd.
    void DropOnto(int j) {
        player->transform().setPosition({37.5f + static_cast<float>(j), 2.2f, 0});
        body->setVelocity({0, 0});
        control->SetCollidersTrigger(true);  // as a drag leaves them
        control->_State = State::DragEnd;
    }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    RigidBody2D* body = nullptr;
    GravelBridgeEvent* bridge = nullptr;
};

}  // namespace dino::test
