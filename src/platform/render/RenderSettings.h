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
