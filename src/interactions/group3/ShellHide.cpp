/*
 * Starts a fade to transparent on every listed shell still present when ShellHideEvent is called;
 * an empty list only brings a warning at start.
 */
#include "interactions/group3/ShellHide.h"

#include "platform/log/Log.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void ShellHide::Start() {
    if (_Shells.empty())
        Log::Warning("ShellHide on '" + gameObject().path() + "': _Shells is empty; nothing will fade");
}

void ShellHide::ShellHideEvent() {
    // Begin returns at once; the fades then run side by side.
    for (const Ref<SceneObject>& shell : _Shells)
        if (SceneObject* s = shell.get()) TweenAlpha::Begin(*s, kFadeSeconds, 0);
}

DINO_REGISTER(ShellHide, Script) {
    t.Field("_Shells", &ShellHide::_Shells);
    t.Method("ShellHideEvent", &ShellHide::ShellHideEvent);
}

}  // namespace dino
