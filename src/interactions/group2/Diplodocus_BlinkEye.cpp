/*
 * Makes the head blink at random intervals. Start finds the Animator and hands the tool manager's
 * timer a callback that replays the blink state; without an Animator no timer is set up.
 */
#include "interactions/group2/Diplodocus_BlinkEye.h"

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
constexpr const char* kBlink = "Diplodocus_BlinkEye";  // Animations/Props/diplodocus_head
}  // namespace

void Diplodocus_BlinkEye::Start() {
    // Looked up afresh, so a value set earlier through the registered field is replaced.
    m_BlickEyeAni = gameObject().GetComponent<Animator>();
    if (!m_BlickEyeAni) {
        Log::Warning("Diplodocus_BlinkEye on " + gameObject().path() + ": no Animator, so it never blinks");
        return;
    }
    // The timer calls through a handle: it outlives this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Diplodocus_BlinkEye> self(this);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->Blink();
            },
            kMinSeconds, kMaxSeconds);
    }
}

void Diplodocus_BlinkEye::Blink() {
    // The Animator may go after Start has found it, so the handle is tested on each blink.
    if (m_BlickEyeAni) m_BlickEyeAni->Play(kBlink);
}

DINO_REGISTER(Diplodocus_BlinkEye, Script) {
    t.Field("m_BlickEyeAni", &Diplodocus_BlinkEye::m_BlickEyeAni);
    t.Method("Blink", &Diplodocus_BlinkEye::Blink);
}

}  // namespace dino
