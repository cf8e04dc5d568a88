/*
 * Builds the small level that the player tests run in and turns their short calls into engine
 * input and queries. SetUp loads an empty scene, adds the camera, the floor and the player from
 * its template, lets it settle and keeps raw pointers to its components. The finger helpers take
 * world points, convert them through that camera, queue the touch and step a frame, so their
 * effect can be checked as soon as they return. Sound checks read the mixer's log of started
 * clips, which grows until ClearHeard empties it.
 */
#include "PlayerFixture.h"

#include <algorithm>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/ui/UICamera.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino::test {

// The checks are fatal ones: if a piece is absent, gtest skips the test body, which is why the
// tests use these pointers without testing them.
void PlayerTest::SetUp() {
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [] })", "playertest"));
    input = InputModule::Find();
    ASSERT_TRUE(input);

    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    cam->AddComponent<UICamera>();

    // The box is 1 high and centred half a unit below kFloorTop, from -2 up to -1, so its top is
    // exactly where the soles rest: -0.33 - 0.67 = -1.
    floor = &Area("Floor", "Floor", {0, kFloorTop - 0.5f}, {60, 1}, true);

    std::string error;
    auto t = Resources::Load<Template>("Prefabs/Player", &error);
    ASSERT_TRUE(t && !t->empty()) << error;
    player = Instantiate(*t);
    ASSERT_TRUE(player);
    player->setName("Player");
    player->transform().setPosition({0, kStandY, 0});
    pc = player->GetComponent<Player_Controller>();
    drag = player->GetComponent<PlayerDragObject>();
    body = player->GetComponent<RigidBody2D>();
    animator = player->GetComponent<Animator>();
    ASSERT_TRUE(pc && drag && body && animator);
    // At 0.02 s a frame this is 25 frames. Tests rely on starting from Stop with an empty sound
    // log, so both are settled here.
    game.StepSeconds(0.5f);  // settled on the floor, idle timers not yet due
    ASSERT_EQ(pc->_State, State::Stop);
    ClearHeard();
}

SceneObject& PlayerTest::Area(const std::string& name, const std::string& tag, Vector2 center, Vector2 size,
                              bool solid) {
    SceneObject* o = SceneObject::Create(name);
    o->setTag(tag);
    o->transform().setPosition({center.x, center.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->setSize(size);
    box->setIsTrigger(!solid);
    return *o;
}

// The two frames let the player notice that it has left the floor. That brings gravity back and
// may start a fall, so gravity and velocity are both cleared a second time.
void PlayerTest::Float(Vector3 at) {
    body->setGravityScale(0);
    player->transform().setPosition(at);
    body->setVelocity({0, 0});
    game.StepFrames(2);
    body->setGravityScale(0);  // leaving the floor sets gravity 4 again
    body->setVelocity({0, 0});
}

void PlayerTest::AsDropped() {
    pc->SetCollidersTrigger(true);
    body->setGravityScale(Player_Controller::kLandGravity);
    pc->_State = State::DragEnd;
    pc->_CanControl = false;
}

Vector2 PlayerTest::Screen(Vector3 world) const {
    return camera->WorldToScreenPoint(world).xy();
}

void PlayerTest::Down(int finger, Vector3 world) {
    input->InjectTouchDown(finger, Screen(world));
    game.StepFrames(1);
}

void PlayerTest::Move(int finger, Vector3 world) {
    input->InjectTouchMove(finger, Screen(world));
    game.StepFrames(1);
}

void PlayerTest::Up(int finger, Vector3 world) {
    input->InjectTouchUp(finger, Screen(world));
    game.StepFrames(1);
}

// Both events are queued before the single step, so one frame handles the press and the release.
void PlayerTest::Tap(Vector3 world) {
    input->InjectTouchDown(0, Screen(world));
    input->InjectTouchUp(0, Screen(world));
    game.StepFrames(1);
}

// Without an audio module the list is empty, which reads the same as silence.
std::vector<std::string> PlayerTest::Heard() const {
    std::vector<std::string> out;
    if (AudioModule* a = AudioModule::Find())
        for (const StartedClip& c : a->mixer().StartedSince(0)) out.push_back(c.name);
    return out;
}

bool PlayerTest::Heard(const std::string& clip) const {
    const std::vector<std::string> all = Heard();
    return std::find(all.begin(), all.end(), clip) != all.end();
}

// Counts names that begin with the prefix: "water_splash_loop" also matches "water_splash_loop2",
// so pass the longer name to count just that one.
int PlayerTest::HeardCount(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : Heard())
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void PlayerTest::ClearHeard() {
    if (AudioModule* a = AudioModule::Find()) a->mixer().ClearStarted();
}

std::string PlayerTest::AnimState() const {
    return animator->currentStateName();
}

// Also false when the player has fewer than three colliders, which keeps the indexing in range.
bool PlayerTest::CollidersTrigger() const {
    const std::vector<Collider2D*> c = player->GetComponents<Collider2D>();
    return c.size() >= 3 && c[0]->isTrigger() && c[1]->isTrigger() && c[2]->isTrigger();
}

Vector3 PlayerTest::Position() const {
    return player->transform().position();
}

}  // namespace dino::test
