#include "screens/Logo.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/object/Ref.h"
#include "platform/reflect/Registry.h"

namespace dino {

void Logo::Start() {
    MgrTool* tool = App::MgrTool();
    if (!tool) return;
    // The calls run on the root: they must not reach a logo that is already gone.
    Ref<Logo> self(this);
    tool->YieldMethod(kUntouchable, [self] {
        if (self) self->m_CanControl = false;
    });
    tool->YieldMethod(kShowTime, [self] {
        if (self && !self->m_CanControl) self->Leave();
    });
}

void Logo::OnPress(bool pressed) {
    if (pressed && !m_CanControl) Leave();
}

void Logo::Leave() {
    m_CanControl = true;
    if (MgrLevel* level = App::MgrLevel()) level->Load(_NextLevelName, 0, LoadType::StreamAsync);
}

DINO_REGISTER(Logo, Script) {
    t.Field("_NextLevelName", &Logo::_NextLevelName);
    t.Field("m_CanControl", &Logo::m_CanControl);
}

}  // namespace dino
