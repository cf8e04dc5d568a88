/*
 * Registers fields and methods of Walker and Guard under text names, so that data files and calls
 * by name can reach them. Members without an entry, such as calls and lastArg, cannot be set from
 * a file.
 */
#include "TestTypes.h"

namespace dino {

DINO_REGISTER(Walker, Script) {
    t.Field("_Speed", &Walker::_Speed);
    t.Field("_Steps", &Walker::_Steps);
    t.Field("_Loop", &Walker::_Loop);
    t.Field("_Label", &Walker::_Label);
    t.Field("_Target", &Walker::_Target);
    t.Field("_Tint", &Walker::_Tint);
    t.Field("_Mood", &Walker::_Mood);
    t.Field("_Friend", &Walker::_Friend);
    t.Field("_Anchor", &Walker::_Anchor);
    t.Field("_Leader", &Walker::_Leader);
    t.Field("_Stops", &Walker::_Stops);
    t.Field("_Weights", &Walker::_Weights);
    t.Method("Jump", &Walker::Jump);
    t.Method("JumpBy", &Walker::JumpBy);
}

DINO_REGISTER(Guard, Script) {
    t.Field("_Post", &Guard::_Post);
    t.Field("_Call", &Guard::_Call);
}

}  // namespace dino
