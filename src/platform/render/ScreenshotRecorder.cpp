/*
 * Saves finished frames as PNG files, for single requests and for a timed series. Capture first
 * empties the request list, then writes a series picture if one is due. An empty folder name means
 * no series is running, so stopping and failing both just clear it.
 */
#include "platform/render/ScreenshotRecorder.h"

#include <cstdio>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"

namespace dino {

void ScreenshotRecorder::StartSeries(std::string directory, float everySeconds) {
    // Written as a negation so that NaN is refused too. A refused call leaves a running series as
    // it was.
    if (directory.empty() || !(everySeconds > 0)) {
        Log::Warning("screenshot series needs a folder and a period above 0 seconds (got \"" + directory +
                     "\", " + std::to_string(everySeconds) + ")");
        return;
    }
    seriesDir_ = std::move(directory);
    every_ = everySeconds;
    next_ = -1;
    seriesIndex_ = 0;
}

void ScreenshotRecorder::Capture(const RenderDevice& device, double time) {
    std::string error;
    for (const std::string& path : pending_)
        if (!device.SaveFrame(path, error)) Log::Error("screenshot: " + error);
    // Cleared even after a failed save, so a bad path is not retried every frame.
    pending_.clear();
    if (seriesDir_.empty() || (next_ >= 0 && time + 1e-9 < next_)) return;
    char name[32];
    std::snprintf(name, sizeof name, "shot_%05d.png", seriesIndex_);
    const std::string path = (std::filesystem::path(seriesDir_) / name).string();
    if (!device.SaveFrame(path, error)) {
        Log::Error("screenshot series stopped: " + error);
        seriesDir_.clear();
        return;
    }
    ++seriesIndex_;
    // Counted from the first picture, so a slow frame delays one picture and not all the later ones.
    next_ = next_ < 0 ? time + every_ : next_ + every_;
    // With period 1 and a picture due at 2 but taken at 3.5, the step gives 3, already past, so
    // the next is due at 4.5 and no burst follows.
    if (next_ <= time) next_ = time + every_;
}

}  // namespace dino
