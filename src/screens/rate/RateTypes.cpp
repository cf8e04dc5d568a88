// Reflection of the rating prompts: field keys exactly as their templates write them.
#include "platform/anim/SkeletonAnimation.h"
#include "platform/reflect/Registry.h"
#include "screens/rate/CenterRate.h"
#include "screens/rate/Rate.h"
#include "screens/rate/RateDemoReset.h"

namespace dino {

DINO_REGISTER(Rate, Script) {
    t.Field("OK", &Rate::OK);
    t.Field("_Chinese", &Rate::_Chinese);
    t.Field("_English", &Rate::_English);
    t.Field("m_SkeletonAni", &Rate::m_SkeletonAni);
}

// Each string is the key a template uses and the pointer is the member it fills. The two are tied
// only here, so a member can be renamed freely while its key must stay, or templates already
// written would no longer match it.
DINO_REGISTER(CenterRate, Script) {
    t.Field("_All", &CenterRate::_All);
    t.Field("_OK", &CenterRate::_OK);
    t.Field("_Late", &CenterRate::_Late);
    t.Field("_Platforms", &CenterRate::_Platforms);
    t.Field("_Chinese", &CenterRate::_Chinese);
    t.Field("_ChineseTr", &CenterRate::_ChineseTr);
    t.Field("_English", &CenterRate::_English);
    t.Field("_Num", &CenterRate::_Num);
}

DINO_REGISTER(RateDemoReset, Script) {}

}  // namespace dino
