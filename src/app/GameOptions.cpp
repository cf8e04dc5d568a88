/*
 * Turns the command line into a GameOptions. ParseGameOptions binds most options straight to the
 * struct's members, so an option that is not given keeps the member's default. The two sizes go
 * through local strings instead: the validator from SizeCheck runs ParseSize on the text to refuse
 * bad input with a message, and ParseSize runs again after the parse to store the numbers. The
 * closing steps need the parsed values: a soak turns headless on, the folders become absolute and
 * unknown arguments are handed on in rest.
 */
#include "app/GameOptions.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace dino {

namespace {

// Folders are made absolute against the folder the game started in: later code builds URLs from
// them (a bundle's file:// address) and a relative path there names nothing.
void MakeAbsolute(std::string& path) {
    // An empty path means "not given" and must stay empty; made absolute, it would turn into the
    // current folder.
    if (path.empty()) return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // With the game started in /games, "build/../Resources" becomes "/games/Resources". The ".."
    // is removed from the text alone, without looking at the disk, and on an error the path stays
    // as typed.
    if (!ec) path = absolute.lexically_normal().string();
}

constexpr int kMaxSide = 16384;
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240;  // the window's own minimum size

CLI::Validator SizeCheck(int minWidth, int minHeight) {
    const std::string example = "expected WxH of at least " + std::to_string(minWidth) + "x" +
                                std::to_string(minHeight) + " and at most " + std::to_string(kMaxSide) + "x" +
                                std::to_string(kMaxSide) + ", e.g. 1280x720";
    // CLI11 takes an empty string as "accepted" and any other as the error to print. The lambda
    // copies its captures because it runs during the parse, after SizeCheck has returned.
    return CLI::Validator(
        [=](const std::string& text) {
            int w = 0, h = 0;
            return ParseSize(text, w, h, minWidth, minHeight) ? std::string{} : example;
        },
        "WxH");
}

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height, int minWidth, int minHeight) {
    int w = 0, h = 0, used = 0;
    char x = 0;
    // %n stores how many characters were read and is not counted in the result, so success is 3.
    // For "1280x720" used is 8, the whole length; "1280x720p" also gives 8 but is 9 long and is
    // refused.
    if (std::sscanf(text.c_str(), "%d%c%d%n", &w, &x, &h, &used) != 3) return false;
    if (used != static_cast<int>(text.size()) || (x != 'x' && x != 'X')) return false;
    // %d would skip leading blanks and take a sign, so the first character must be a digit. Empty
    // text has already failed the sscanf test, which is what makes front() valid here.
    if (!std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    if (w < minWidth || h < minHeight || w > kMaxSide || h > kMaxSide) return false;
    // Written only once every check has passed, so a refused text leaves the caller's numbers
    // alone.
    width = w;
    height = h;
    return true;
}

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& o) {
    CLI::App app{"Dino Islands"};
    auto* headlessOption =
        app.add_flag("--headless", o.headless, "run without a window (pictures only when asked for)");
    // Zero frames are refused here, while zero is accepted for --seconds.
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
    std::string size, window;
    auto* sizeOption =
        app.add_option("--size", size, "screen size WxH when headless (a window takes --window)")
            ->check(SizeCheck(1, 1));
    auto* windowOption =
        app.add_option("--window", window, "window size WxH, in points (a high-DPI screen draws more pixels)")
            ->check(SizeCheck(kMinWindowWidth, kMinWindowHeight));
    auto* fullscreenOption =
        app.add_flag("--fullscreen", o.fullscreen, "start full screen (F11 or Alt+Enter toggles it)");
    // An exclusion works in both directions: giving the two options together is a parse error,
    // whichever comes first.
    windowOption->excludes(sizeOption);
    app.add_option("--screenshot", o.screenshot, "write the last frame as PNG");
    app.add_option("--screenshot-dir", o.screenshotDir, "write a series of screenshots here");
    app.add_option("--screenshot-every", o.screenshotEvery, "seconds between screenshots of the series");
    app.add_flag("--draw-every-frame", o.drawEveryFrame,
                 "headless: draw every frame (by default only the frames a screenshot is taken of)");
    app.add_flag("--startup-report", o.startupReport,
                 "print the time from the process's start to the first finished frame, by phase");
    app.add_option("--tour", o.tour, "play a scripted session (JSON) and report failed steps");
    auto* soakOption = app.add_option("--soak", o.soak,
                                      "play S seconds of game time with random input, headless; fails on a "
                                      "stuck play or a growing object count")
                           ->check(CLI::PositiveNumber);
    app.add_option("--soak-wall", o.soakWall,
                   "end the soak after S real seconds (the frames run so far "
                   "repeat for the same seed)")
        ->check(CLI::NonNegativeNumber);
    windowOption->excludes(headlessOption);
    fullscreenOption->excludes(headlessOption);
    // The soak plays headless.
    soakOption->excludes(windowOption);
    soakOption->excludes(fullscreenOption);
    // Unknown arguments are collected instead of failing the parse, so a misspelt option ends up
    // in rest without an error from here.
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as well, since CLI11 throws for it; exit() prints the text and gives
        // 0 for help, nonzero for an error.
        return app.exit(e);
    }
    // Tests that --soak was given, not its value. --headless beside --soak is allowed and changes
    // nothing.
    if (o.soak) o.headless = true;
    // The results can be ignored because the validators already accepted these texts with the same
    // minimums. At most one of the two strings is filled, as the options exclude each other; with
    // neither, 1280x720 stands.
    if (!size.empty()) ParseSize(size, o.width, o.height);
    if (!window.empty()) ParseSize(window, o.width, o.height, kMinWindowWidth, kMinWindowHeight);
    for (std::string* path : {&o.dataDir, &o.resources, &o.scenes, &o.streaming, &o.screenshotDir})
        MakeAbsolute(*path);
    o.rest = app.remaining();
    return std::nullopt;
}

}  // namespace dino
