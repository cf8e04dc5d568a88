#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Script.h"
#include "tour/Tour.h"

namespace dino {

// Plays a tour as one timed sequence in real (unscaled) time, so a paused game does not stall it.
// Lives on an object that survives scene changes.
class TourPlayer : public Script {
  public:
    void Play(Tour tour, std::string screenshotDir);
    bool finished() const { return finished_; }
    const std::vector<std::string>& failures() const { return failures_; }
    // Creates a surviving object with a player on it and starts the tour.
    static TourPlayer* Begin(Tour tour, std::string screenshotDir = {});

  protected:
    void OnDestroy() override;

  private:
    Co IE_Play();
    Co IE_Step(const TourStep& step, size_t index);
    Co IE_Touch(const TourStep& step);
    Co IE_Drag(const TourStep& step);
    Co IE_Guards();
    void Watch(std::shared_ptr<TourGuard> guard);
    void CheckGuards();
    static bool SetField(const TourStep& step, std::string& why);
    bool Locate(const TourTarget& t, Vector2& screen, std::string& why) const;
    void Fail(size_t index, const TourStep& step, const std::string& why);

    // A guard being watched; a guard broken on many frames of one step makes one line for them.
    struct Watched {
        std::shared_ptr<TourGuard> guard;
        size_t brokenInStep = SIZE_MAX;
        size_t line = 0;  // its failure line for that step
        std::string first;
        int more = 0;  // frames broken in that step after the first
    };

    Tour tour_;
    std::string screenshotDir_;
    std::vector<Watched> watched_;
    size_t step_ = 0;  // the step running now
    double startTime_ = 0;
    int64_t startFrame_ = 0;
    std::vector<std::string> failures_;
    bool finished_ = false;
};

}  // namespace dino
