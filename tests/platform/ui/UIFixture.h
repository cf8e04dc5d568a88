#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/object/Layers.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino::test {

// An atlas over a 64x32 texture: "left" is the red left half, "right" the green right half.
inline std::shared_ptr<UIAtlas> TwoColourAtlas() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool left = x < 32;
            px.insert(px.end(), {uint8_t(left ? 220 : 30), uint8_t(left ? 30 : 200), 40, 255});
        }
    std::map<std::string, Rect, std::less<>> sprites{{"left", {0, 0, 32, 32}}, {"right", {32, 0, 32, 32}}};
    return std::make_shared<UIAtlas>(Texture::FromPixels(64, 32, std::move(px)), std::move(sprites));
}

// An engine with the UI module before the render module, a 1280x720 screen and a UI root with its
// camera (layout 1024 units wide: 576 units high, 1.25 pixels per unit).
class UITest : public ::testing::Test {
  protected:
    explicit UITest(RenderBackend backend = RenderBackend::None) {
        Device::ResetForTests();
        ui = &engine.AddModule(std::make_unique<UIModule>());
        RenderSettings s;
        s.backend = backend;
        render = &engine.AddModule(std::make_unique<RenderModule>(s));
        uiLayer = Layers::NameToLayer("UI");
        rootObject = SceneObject::Create("UI Root");
        rootObject->setLayer(uiLayer);
        root = rootObject->AddComponent<UIRoot>();
        SceneObject* camObj = SceneObject::Create("Camera", rootObject);
        camObj->setLayer(uiLayer);
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->cullingMask = 1 << uiLayer;
        camera->backgroundColor = Color::FromRGBA8(0, 0, 64);
        root->UpdateCameras();  // the camera came after the root woke
    }
    ~UITest() override { Device::ResetForTests(); }

    // A child on the UI layer at a local position.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr, Vector3 at = {}) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : rootObject);
        o->setLayer(uiLayer);
        o->transform().setLocalPosition(at);
        return o;
    }
    UIPanel* MakePanel(const char* name, int depth, SceneObject* parent = nullptr) {
        auto* p = Make(name, parent)->AddComponent<UIPanel>();
        p->depth = depth;
        return p;
    }
    UISprite* MakeSprite(const char* name, SceneObject* parent, Vector3 at = {},
                         const char* sprite = "left") {
        auto* s = Make(name, parent, at)->AddComponent<UISprite>();
        s->atlas = atlas;
        s->spriteName = sprite;
        return s;
    }

    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    UIModule* ui = nullptr;
    RenderModule* render = nullptr;
    int uiLayer = 5;
    SceneObject* rootObject = nullptr;
    UIRoot* root = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<UIAtlas> atlas = TwoColourAtlas();
};

}  // namespace dino::test
