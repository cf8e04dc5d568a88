#pragma once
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
    bool Locate(const TourTarget& t, Vector2& screen, std::string& why) const;
    void Fail(size_t index, const TourStep& step, const std::string& why);

    Tour tour_;
    std::string screenshotDir_;
    std::vector<std::string> failures_;
    bool finished_ = false;
};

}  // namespace dino
