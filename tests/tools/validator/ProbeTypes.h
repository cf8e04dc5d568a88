#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Script.h"

namespace dino {

// Stand-ins for game scripts in the validator's fixtures: a script with a scene-name field and an
// animation-event method, and a label.
class ProbeGate : public Script {
    DINO_COMPONENT(ProbeGate)
  public:
    std::string _NextLevelName;
    int knocks = 0;
    void Knock(int times) { knocks += times; }
};

class ProbeLabel : public Component {
    DINO_COMPONENT(ProbeLabel)
  public:
    std::string text;
};

}  // namespace dino
