/*
 * Derives the size of the UI layout from the screen and applies it to the cameras below the root.
 * activeHeight is the base figure: activeWidth, pixelsPerUnit and UpdateCameras are worked out
 * from it. The static helpers find the active root and put copies of object trees under a parent.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <vector>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

namespace dino {

float UIRoot::activeHeight() const {
    // At least 1, so pixelsPerUnit never divides by 0.
    if (scalingStyle == UIScalingStyle::FixedHeight) return static_cast<float>(std::max(manualHeight, 1));
    const ScreenSize s = Device::screenSize();
    // On a 1920 x 1080 screen, 1024 units of width give 1024 * 0.5625 = 576 units of height. A
    // screen without a size is taken as 4:3, which gives 768.
    const float aspect =
        s.width > 0 && s.height > 0 ? static_cast<float>(s.height) / static_cast<float>(s.width) : 0.75f;
    return static_cast<float>(std::max(manualWidth, 1)) * aspect;
}

float UIRoot::activeWidth() const {
    const ScreenSize s = Device::screenSize();
    const float aspect =
        s.width > 0 && s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 4.f / 3;
    // With FixedWidth this leads back to manualWidth: 576 * 16 / 9 = 1024.
    return activeHeight() * aspect;
}

float UIRoot::pixelsPerUnit() const {
    return static_cast<float>(std::max(Device::screenHeight(), 1)) / activeHeight();
}

void UIRoot::UpdateCameras() {
    std::vector<Camera*> cams;
    gameObject().GetComponentsInChildren<Camera>(cams, true);
    // The orthographic size counts from the middle of the view to its top, so a height of 576
    // needs 288.
    const float half = activeHeight() / 2;
    for (Camera* c : cams) c->orthographicSize = half;
}

void UIRoot::Awake() {
    UpdateCameras();
}

void UIRoot::Start() {
    UpdateCameras();
}

// Repeated on each update, so a changed screen size or a camera added later is picked up.
void UIRoot::Update() {
    UpdateCameras();
}

UIRoot* UIRoot::current() {
    if (!World::current) return nullptr;
    UIRoot* found = nullptr;
    World::current->ForEachRoot([&](SceneObject& root) {
        // The walk goes on after a hit, and the test of `found` keeps the first one. Each tree
        // offers just the one UIRoot that GetComponentInChildren returns.
        if (!found)
            if (UIRoot* r = root.GetComponentInChildren<UIRoot>(); r && r->isActiveAndEnabled()) found = r;
    });
    return found;
}

void UIRoot::SetLayerRecursively(SceneObject& obj, int layer) {
    obj.setLayer(layer);
    for (const auto& ch : obj.children()) SetLayerRecursively(*ch, layer);
}

SceneObject* UIRoot::AddChild(SceneObject& parent, const SceneObject& original) {
    // Name, layer and pose are set while the copy is still detached, so it enters the world
    // finished. World::current must be set by then.
    std::unique_ptr<SceneObject> copy = CloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    SetLayerRecursively(*copy, parent.layer());
    Transform& t = copy->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(Quaternion{});
    t.setLocalScale({1, 1, 1});
    return World::current->Place(std::move(copy), &parent);
}

SceneObject* UIRoot::AddChild(SceneObject& parent, const Template& original) {
    // Checked before root() is used, as a released template has no tree to copy.
    if (original.empty()) {
        Log::Warning("template \"" + original.path() +
                     "\" was released with its bundle; nothing is added under " + parent.path());
        return nullptr;
    }
    return AddChild(parent, original.root());
}

DINO_REGISTER(UIRoot, Script) {
    t.Field("scalingStyle", &UIRoot::scalingStyle);
    t.Field("manualWidth", &UIRoot::manualWidth);
    t.Field("manualHeight", &UIRoot::manualHeight);
}

}  // namespace dino
