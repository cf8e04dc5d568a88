// Reflection of the parental number gate and its demo button: field keys exactly as its template writes them.
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UILabel.h"
#include "screens/lock/GateDemo.h"
#include "screens/lock/NumLockView.h"

namespace dino {

DINO_REGISTER(NumLockView, Script) {
    t.Field("_Close", &NumLockView::_Close);
    t.Field("_AddNum1", &NumLockView::_AddNum1);
    t.Field("_AddNum2", &NumLockView::_AddNum2);
    t.Field("_QuePos", &NumLockView::_QuePos);
    t.Field("_HiEn", &NumLockView::_HiEn);
    t.Field("_HiCn", &NumLockView::_HiCn);
    t.Field("_Anses", &NumLockView::_Anses);
    t.Field("_AnsNums", &NumLockView::_AnsNums);
    t.Field("m_TrueAnsID", &NumLockView::m_TrueAnsID);
}

DINO_REGISTER(GateDemo, Script) {
    t.Field("_PassedLabel", &GateDemo::_PassedLabel);
    t.Field("_Passed", &GateDemo::_Passed);
}

}  // namespace dino
