/*
 * Builds the scenery shared by the behaviour tests and reports newly started sounds. The camera is
 * remembered when it is placed, and moving it goes through that pointer, so a test must place a
 * camera before it moves one.
 */
#include "BehaviourKit.h"

#include "platform/audio/AudioModule.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace dino::test {

BehaviourTest::BehaviourTest() = default;

SceneObject& BehaviourTest::PlaceCamera(float x, float y) {
    camera = SceneObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({x, y, -10});
    camera->AddComponent<Camera>()->orthographicSize = 5;
    return *camera;
}

void BehaviourTest::MoveCamera(float x, float y) {
    camera->transform().setPosition({x, y, -10});
}

SceneObject& BehaviourTest::PlaceSprite(const std::string& name, Vector3 position, SceneObject* parent) {
    SceneObject* go = SceneObject::Create(name, parent);
    go->transform().setPosition(position);
    go->AddComponent<SpriteRenderer>()->sprite =
        std::make_shared<Sprite>(Texture::Solid(Color::White(), 100, 100));
    return *go;
}

std::vector<std::string> BehaviourTest::NewStarts() {
    // Asks for the full list each time and skips what was reported before. After three starts have
    // been returned and two more follow, the loop begins at index 3 and gives just those two.
    const auto all = AudioModule::Find()->mixer().StartedSince(0);
    std::vector<std::string> out;
    for (size_t i = seenStarts_; i < all.size(); ++i) out.push_back(all[i].name);
    seenStarts_ = all.size();
    return out;
}

}  // namespace dino::test
