#pragma once
#include <string>

namespace dino {

// Where frames go. Window: the desktop game. Offscreen: pictures with no display (screenshots, the
// tour, visual tests), through SDL's offscreen video driver. None: no drawing at all; visibility is
// still computed, so logic behaves the same.
enum class RenderBackend { Window, Offscreen, None };

struct RenderSettings {
    RenderBackend backend = RenderBackend::Window;
    int width = 1280;  // pixels; a window may report another drawable size (high DPI)
    int height = 720;
    std::string title = "Dino Islands";
    // A window only: its icon (a PNG; empty or unreadable: the system's, with a warning for the
    // latter), whether it starts full screen (the desktop's own mode, no mode switch), and the shapes
    // of view the world was made for. A window outside [minAspect, maxAspect] (width over height)
    // shows the view at the nearest allowed shape with black bars; the cameras' bounds expect 4:3 to
    // 16:9 (the islands' follow cameras correct theirs for the shape, from 4:3).
    std::string iconPath;
    bool fullscreen = false;
    float minAspect = 4.f / 3.f;
    float maxAspect = 16.f / 9.f;
    // A series of screenshots: one PNG every `screenshotEverySeconds` of unscaled time into this
    // folder, from the first frame on. Empty folder or a period <= 0: no series.
    std::string screenshotDirectory;
    float screenshotEverySeconds = 0;
    // Rasterise only the frames a picture is taken of (a screenshot asked for, the series' next one).
    // Everything the game sees still runs every frame: particles, the visibility pass and its hooks;
    // only the drawing of the world and the GUI is skipped. Headless runs use it: the software
    // renderer costs far more than the game's own frame.
    bool drawOnDemand = false;
};

const char* BackendName(RenderBackend backend);

}  // namespace dino
