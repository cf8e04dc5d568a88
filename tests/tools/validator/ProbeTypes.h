#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// Stand-ins for game scripts in the validator's fixtures: a script with a scene-name field and an
// animation-event method, a prop, and a label.
class ProbeGate : public Script {
    DINO_COMPONENT(ProbeGate)
  public:
    std::string _NextLevelName;
    int knocks = 0;
    void Knock(int times) { knocks += times; }
};

// A prop: the dinosaur walks to its start and stands at its end; its hint is a button. Its start
// area is on _StartPos, on _Trigger or on its own object.
class ProbeProp : public Script {
    DINO_COMPONENT(ProbeProp)
  public:
    Ref<SceneObject> _StartPos;
    Ref<Transform> _EndPos;
    Ref<SceneObject> _Button;
    Ref<SceneObject> _Trigger;
    Ref<SceneObject> _EndTr;
};

class ProbeLabel : public Component {
    DINO_COMPONENT(ProbeLabel)
  public:
    std::string text;
};

}  // namespace dino
