#pragma once
#include <string>
#include <vector>

namespace dino {

class RenderDevice;

// Pictures taken at the moment a frame is complete and not yet presented (the only moment a window's
// picture is defined): screenshots asked for the next frame, and a timed series into a folder
// ("shot_00000.png", "shot_00001.png", ...).
class ScreenshotRecorder {
  public:
    void RequestNextFrame(std::string path) { pending_.push_back(std::move(path)); }
    // Every `everySeconds` of unscaled time from the next frame on.
    void StartSeries(std::string directory, float everySeconds);
    void StopSeries() { seriesDir_.clear(); }
    bool seriesActive() const { return !seriesDir_.empty(); }
    int seriesWritten() const { return seriesIndex_; }

    // Whether the frame at `unscaledTime` (seconds) will be captured: a picture was asked for, or the
    // series' next one is due.
    bool WantsFrame(double unscaledTime) const {
        return !pending_.empty() || (!seriesDir_.empty() && (next_ < 0 || unscaledTime + 1e-9 >= next_));
    }
    // Writes what is due; `unscaledTime` in seconds. Failures are logged; a failing series stops.
    void Capture(const RenderDevice& device, double unscaledTime);

  private:
    std::vector<std::string> pending_;
    std::string seriesDir_;
    double every_ = 0;
    double next_ = -1;  // time of the next series picture; negative: at the next frame
    int seriesIndex_ = 0;
};

}  // namespace dino
