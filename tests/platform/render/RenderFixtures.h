#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace dino::test {

// A sprite of one colour, `w` x `h` pixels at 100 pixels per unit, pivot in the middle.
inline std::shared_ptr<Sprite> SolidSprite(Color c, int w = 100, int h = 100) {
    return std::make_shared<Sprite>(Texture::Solid(c, w, h));
}

// An engine with a render module on the given back end and a 1280x720 screen.
class RenderTest : public ::testing::Test {
  protected:
    explicit RenderTest(RenderBackend backend = RenderBackend::None) : RenderTest(WithBackend(backend)) {}
    explicit RenderTest(const RenderSettings& s) {
        Device::ResetForTests();
        render = &engine.AddModule(std::make_unique<RenderModule>(s));
    }
    static RenderSettings WithBackend(RenderBackend backend) {
        RenderSettings s;
        s.backend = backend;
        return s;
    }
    ~RenderTest() override { Device::ResetForTests(); }

    // Orthographic size 5 (10 units high, 17.8 wide), looking at z = 0 from z = -10.
    Camera* MakeCamera(Vector2 at = {0, 0}, const char* tag = "MainCamera") {
        auto* o = SceneObject::Create("Camera");
        o->setTag(tag);
        o->transform().setPosition({at.x, at.y, -10});
        return o->AddComponent<Camera>();
    }
    SpriteRenderer* MakeSprite(const char* name, Vector3 at, Color c = Color::White(),
                               SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        o->transform().setPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(c);
        return r;
    }

    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    RenderModule* render = nullptr;
};

}  // namespace dino::test
