#pragma once
#include <optional>
#include <string>
#include <vector>

namespace dino {

// The command line of dino-islands.
struct GameOptions {
    bool headless = false;
    std::optional<int> frames;     // stop after this many frames
    std::optional<float> seconds;  // stop after this much game time (headless: exact)
    std::string scene;             // first scene; default the first of the build list
    std::string dataDir;           // user data folder (settings, cache, analytics)
    std::string resources;         // the built Resources/ folder
    std::string scenes;            // the build's scene folder; default beside Resources/
    std::string streaming;         // the streaming folder (asset bundles)
    unsigned seed = 1;
    std::string lang;                // system language override: en, zh, zh-Hans, zh-Hant
    std::string platform;            // android, ios, desktop
    int width = 1280, height = 720;  // the screen headless (--size), the window's size otherwise (--window)
    bool fullscreen = false;         // start full screen (F11 or Alt+Enter toggles it)
    std::string screenshot;          // write the last frame here (PNG)
    std::string screenshotDir;       // write a series here
    float screenshotEvery = 0;
    bool drawEveryFrame = false;    // headless: rasterise every frame, not only those pictures are taken of
    bool startupReport = false;     // print where the start's time went, after the first frame
    std::string tour;               // a scripted session to play
    std::optional<float> soak;      // play this much game time with a random hand (headless)
    float soakWall = 0;             // and stop the soak after this many real seconds (0: no limit)
    std::vector<std::string> rest;  // options for later services, passed through
};

// "WxH" (or "WXH") of two positive whole numbers no larger than 16384, each at least the given
// minimum; false for anything else, leaving width and height as they were.
bool ParseSize(const std::string& text, int& width, int& height, int minWidth = 1, int minHeight = 1);

// Parses argv (the folders come back absolute, against the current folder); on --help or a bad option prints
// to stdout/stderr and returns the exit status to use (0 for help), otherwise std::nullopt and fills `out`.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& out);

}  // namespace dino
