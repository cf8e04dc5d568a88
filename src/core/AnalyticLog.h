#pragma once
#include "platform/object/Script.h"

namespace dino {

// Put on an object of each scene to be measured: "Enter_" + the active scene's name each time the
// object is enabled, "Exit_" + the active scene's name when it is destroyed.
class AnalyticLog : public Script {
    DINO_COMPONENT(AnalyticLog)
  protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace dino
