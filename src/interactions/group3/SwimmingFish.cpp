#include "interactions/group3/SwimmingFish.h"

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// Both fish controllers have it (assets/anim/fishschool_bigfish.json, fishschool_smallfish.json).
constexpr const char* kTurnState = "Fish_TurnAround";
}  // namespace

void SwimmingFish::_Dir(Direction value) {
    if (value == m_Dir) return;
    m_Dir = value;
    if (Animator* a = FishAnimator()) a->Play(kTurnState);
    MgrTool* tool = App::MgrTool();
    if (!tool) {
        ShowFacing();
        return;
    }
    // The flip shows the way the fish faces by then: a second turn within the delay wins.
    Ref<SwimmingFish> self(this);
    tool->YieldMethod(kFlipDelay, [self] {
        if (self) self->ShowFacing();
    });
}

void SwimmingFish::ShowFacing() {
    const float v = m_RandomValue;
    gameObject().transform().setLocalScale({m_Dir == Direction::Right ? v : -v, v, v});
}

DINO_REGISTER(SwimmingFish, Script) {
    t.Field("m_Dir", &SwimmingFish::m_Dir);
    t.Field("m_RandomValue", &SwimmingFish::m_RandomValue);
}

}  // namespace dino
