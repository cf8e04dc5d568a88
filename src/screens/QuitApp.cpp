/*
 * Polls the back key every frame and, by _BackType, quits, opens the confirm view or loads the
 * title. A held key repeats the action each frame, so each path has to bear repetition: the
 * confirm view is looked up before another is made, and an accepted load destroys this object.
 */
#include "screens/QuitApp.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrResource.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIRoot.h"
#include "screens/ConfirmView.h"

namespace dino {

void QuitApp::Awake() {
    MgrLevel::Event_LoadAccepted().Add(*this, [this] { Destroy(&gameObject()); });
}

void QuitApp::Update() {
    if (!Input::GetKey(Key::Back)) return;
    switch (_BackType) {
        case BackType::Quit:
            Device::Quit();
            break;
        case BackType::EXP:
            OpenConfirmView();
            break;
        case BackType::Title:
        case BackType::Defult:
            // A refused load leaves this object alive, so a key still held tries again in the next
            // frame.
            if (MgrLevel* level = App::MgrLevel())
                level->Load(kTitle, 0, LoadType::LoadingCacheStreamFadeAsync);
            break;
    }
}

void QuitApp::OpenConfirmView() {
    if (FindObjectOfType<ConfirmView>(true)) return;
    UIRoot* root = UIRoot::current();
    if (!root) {
        App::LogError("QuitApp: the scene has no UI root for the confirm view");
        return;
    }
    MgrResource* resources = App::MgrResource();
    // A missing template is logged and leaves the scene as it was.
    auto view = resources ? resources->Load<Template>(kConfirmView, ResourceRoot::Root) : nullptr;
    if (!view) {
        App::LogError(std::string("QuitApp: no template ") + kConfirmView);
        return;
    }
    UIRoot::AddChild(root->gameObject(), *view);
}

DINO_REGISTER(QuitApp, Script) {
    t.Field("_BackType", &QuitApp::_BackType);
}

}  // namespace dino
