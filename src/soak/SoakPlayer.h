#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/object/Script.h"
#include "soak/GrowthCheck.h"
#include "soak/SoakGesture.h"
#include "soak/SoakInputPicker.h"
#include "soak/SoakRandom.h"
#include "soak/SoakScanner.h"
#include "soak/StuckWatch.h"

namespace dino {

class SoakProbe;

struct SoakSettings {
    uint32_t seed = 1;
    double stuckSeconds = 60;  // system control longer than this (scaled game time) is a stuck play
    int growthStreak = 4;      // new highs of a scene's entry count in a row that make a leak
    SoakWeights weights;
};

// Plays the game with a child's random hand: taps, holds, drags and back keys drawn by the picker
// from what is on the screen, one after another on one finger, in unscaled time. Watches the
// dinosaur's control and the live object count at every scene entry; a broken watch is a failure.
// Lives on an object that survives scene changes.
class SoakPlayer : public Script {
  public:
    // Creates a surviving object with a soak player on it and starts the hand.
    static SoakPlayer* Begin(SoakProbe& probe, SoakSettings settings);

    const std::vector<std::string>& failures() const { return failures_; }
    const GrowthCheck& growth() const { return growth_; }
    int64_t gestures() const { return gestures_; }
    int plays() const { return stuck_.stretches(); }
    const std::map<std::string, int>& entries() const { return entries_; }
    // Records a failure with the frame, the scene and the gesture under way (the game quitting).
    void Fail(const std::string& why);

  protected:
    void Update() override;

  private:
    void Setup(SoakProbe& probe, SoakSettings settings);
    Co IE_Hand();
    Co IE_Perform(SoakGesture g);
    void WatchScene();

    SoakProbe* probe_ = nullptr;
    SoakSettings settings_;
    std::unique_ptr<SoakRandom> random_;
    std::unique_ptr<SoakInputPicker> picker_;
    std::unique_ptr<SoakScanner> scanner_;
    StuckWatch stuck_;
    GrowthCheck growth_;
    std::vector<SoakTarget> targets_;
    SoakGesture current_;
    std::string currentBegunIn_;  // the scene the gesture under way began in
    std::string scene_;
    int64_t sampleAt_ = -1;  // frame on which the entered scene's count is taken
    int64_t gestures_ = 0;
    std::map<std::string, int> entries_;
    std::vector<std::string> failures_;
};

}  // namespace dino
