/*
 * Lets QuitApp request the title each frame the key is held, until an accepted load destroys it,
 * and registers the test scripts.
 */
#include "CoreScripts.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "platform/reflect/Registry.h"

namespace dino {

void QuitApp::Awake() {
    MgrLevel::Event_LoadAccepted().Add(*this, [this] { Destroy(&gameObject()); });
}

void QuitApp::Update() {
    if (!backHeld) return;
    // Counted before the request, so a refused load counts too.
    ++attempts;
    if (MgrLevel* level = App::MgrLevel()) level->Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
}

DINO_REGISTER(QuitApp, Script) {}
DINO_REGISTER(FakeGate, Script) {}
DINO_REGISTER(CoreProbe, Script) {}

}  // namespace dino
