#include "app/GameOptions.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <system_error>

namespace dino {

namespace {

// Folders are made absolute against the folder the game started in: later code builds URLs from
// them (a bundle's file:// address) and a relative path there names nothing.
void MakeAbsolute(std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) path = absolute.lexically_normal().string();
}

}  // namespace

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& o) {
    CLI::App app{"Dino Islands"};
    app.add_flag("--headless", o.headless, "run without a window (pictures only when asked for)");
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--scene", o.scene, "first scene (default: the first of the build's list)");
    app.add_option("--data-dir", o.dataDir, "user data folder (settings, cache)");
    app.add_option("--resources", o.resources, "the built Resources folder");
    app.add_option("--scenes", o.scenes, "the build's scene folder (default: Scenes beside Resources)");
    app.add_option("--streaming", o.streaming, "the streaming folder of asset bundles");
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--lang", o.lang, "system language: en, zh, zh-Hans, zh-Hant");
    app.add_option("--platform", o.platform, "android, ios or desktop")
        ->check(CLI::IsMember({"android", "ios", "desktop"}, CLI::ignore_case));
    std::string size;
    app.add_option("--size", size, "screen size WxH")->check([](const std::string& s) {
        int w = 0, h = 0;
        char x = 0;
        return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0
                   ? std::string{}
                   : std::string("expected WxH, e.g. 1280x720");
    });
    app.add_option("--screenshot", o.screenshot, "write the last frame as PNG");
    app.add_option("--screenshot-dir", o.screenshotDir, "write a series of screenshots here");
    app.add_option("--screenshot-every", o.screenshotEvery, "seconds between screenshots of the series");
    app.add_flag("--draw-every-frame", o.drawEveryFrame,
                 "headless: draw every frame (by default only the frames a screenshot is taken of)");
    app.add_flag("--startup-report", o.startupReport,
                 "print the time from the process's start to the first finished frame, by phase");
    app.add_option("--tour", o.tour, "play a scripted session (JSON) and report failed steps");
    app.add_option("--soak", o.soak,
                   "play S seconds of game time with random input, headless; fails on a "
                   "stuck play or a growing object count")
        ->check(CLI::PositiveNumber);
    app.add_option("--soak-wall", o.soakWall,
                   "end the soak after S real seconds (the frames run so far "
                   "repeat for the same seed)")
        ->check(CLI::NonNegativeNumber);
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (o.soak) o.headless = true;
    if (!size.empty()) {
        char x;
        std::sscanf(size.c_str(), "%d%c%d", &o.width, &x, &o.height);
    }
    for (std::string* path : {&o.dataDir, &o.resources, &o.scenes, &o.streaming, &o.screenshotDir})
        MakeAbsolute(*path);
    o.rest = app.remaining();
    return std::nullopt;
}

}  // namespace dino
