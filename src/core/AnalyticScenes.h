#pragma once
#include "platform/object/Script.h"

namespace dino {

class Scene;

// Puts the analytics hook into every scene, so no scene file has to carry it: on the root, it gives
// the active scene and each scene loaded later one object "Analytic Log" with an AnalyticLog, unless
// the scene brought one of its own. The events are those of AnalyticLog: "Enter_" + the scene's name
// when it is shown, "Exit_" + the name when it is left.
class AnalyticScenes : public Script {
    DINO_COMPONENT(AnalyticScenes)
  public:
    static constexpr const char* kObjectName = "Analytic Log";
    // Adds the hook to the active scene when it has none.
    static void Hook();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int m_Listener = 0;
};

}  // namespace dino
