/*
 * Links an object to the current engine's TweenModule; the destructor leaves the module, so its
 * list gives up the pointer before the memory goes.
 */
#include "platform/motion/Steppable.h"

#include "platform/log/Log.h"
#include "platform/motion/TweenModule.h"

namespace dino {

Steppable::~Steppable() {
    LeaveTweenModule();
}

void Steppable::JoinTweenModule() {
    if (TweenModule* m = TweenModule::Find()) {
        m->Add(*this);
        return;
    }
    static bool warned = false;
    if (!warned)
        Log::Warning(
            "tweens and motions need the engine's TweenModule: add it with "
            "engine.AddModule(std::make_unique<TweenModule>()); until then they stand still");
    warned = true;
}

void Steppable::LeaveTweenModule() {
    // Null when never joined or already removed, so leaving twice does nothing.
    if (module_) module_->Remove(*this);
}

}  // namespace dino
