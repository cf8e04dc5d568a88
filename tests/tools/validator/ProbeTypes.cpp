/*
 * Registers the probe classes' fields and method under the names that the fixture's scenes and
 * animation events use, so a string changed here must change in those files too.
 */
#include "ProbeTypes.h"

#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(ProbeGate, Script) {
    t.Field("_NextLevelName", &ProbeGate::_NextLevelName);
    t.Method("Knock", &ProbeGate::Knock);
}

DINO_REGISTER(ProbeProp, Script) {
    t.Field("_StartPos", &ProbeProp::_StartPos);
    t.Field("_EndPos", &ProbeProp::_EndPos);
    t.Field("_Button", &ProbeProp::_Button);
    t.Field("_Trigger", &ProbeProp::_Trigger);
    t.Field("_EndTr", &ProbeProp::_EndTr);
}

DINO_REGISTER(ProbeLabel, Component) {
    t.Field("text", &ProbeLabel::text);
}

}  // namespace dino
