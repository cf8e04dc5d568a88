#pragma once
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSoakProbe.h"
#include "app/StartupReport.h"

namespace dino {

class Engine;
class SoakPlayer;
class TourPlayer;

// Builds the engine with every service, opens the first scene and runs the frame loop.
class GameHost {
  public:
    explicit GameHost(GameOptions options);
    ~GameHost();

    // Everything up to the first scene; false (after one clear line on stderr) when the game cannot start.
    bool Start();
    // Runs until quit or the frame/second limit; returns the process exit status.
    int Run();
    Engine& engine() { return *engine_; }

  private:
    void ApplyDeviceOverrides();
    std::string ResolveFolder(const std::string& given, const std::string& fallbackName) const;

    bool LoadFirstScene(const std::string& name, std::string& error);
    void TakeFinalScreenshot();
    int RunTour();
    void HeadlessFrame();
    bool ReachedLimit() const;
    int RunWindow();
    void IdleInBackground();
    int RunSoak();
    void ReportStartup();

    GameOptions options_;
    std::unique_ptr<Engine> engine_;
    TourPlayer* tour_ = nullptr;
    GameSoakProbe soakProbe_;
    SoakPlayer* soak_ = nullptr;
    StartupReport startup_;
    bool startupReported_ = false;
};

}  // namespace dino
