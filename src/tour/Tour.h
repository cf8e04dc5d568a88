#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "tour/TourCondition.h"
#include "tour/TourGuard.h"

namespace dino {

// Where a tour step touches: an object (by name or path), a screen point (pixels, origin
// bottom-left) or a world point.
struct TourTarget {
    std::string object;
    std::optional<Vector2> screen, world;
    std::string Describe() const;
};

struct TourStep {
    enum class Kind {
        Wait,
        WaitUntil,
        Tap,
        Press,
        Release,
        Drag,
        Back,
        Expect,
        Screenshot,
        Load,
        Guard,
        Set
    };
    Kind kind = Kind::Wait;
    std::string text;       // the step as written, for messages
    float seconds = 0;      // wait, time-out of waitUntil, drag duration, back-key hold
    TourTarget target, to;  // touches; `to` ends a drag
    std::shared_ptr<TourCondition> condition;
    std::shared_ptr<TourGuard> guard;  // watched from this step to the end of the tour
    std::string name;                  // screenshot file, scene to load
    // set: a registered field ("Type.field") of an object, given as JSON text
    std::string object, type, field, value;
};

// A scripted session (see docs/tour.md for the format).
struct Tour {
    std::string name;
    std::string scene;       // first scene, when the tour starts somewhere else than the build's first
    float maxSeconds = 600;  // a tour never runs longer than this (game time, unscaled)
    std::string lang;        // system language to play in ("zh", "en"), unless --lang says otherwise
    std::vector<std::string>
        args;                  // build-setting overrides, as on the command line ("--edition", "ApplePay")
    bool firstLaunch = false;  // forget every stored setting first: the tour plays the game's first launch
    std::vector<std::shared_ptr<TourGuard>> guards;  // watched on every frame of the tour
    std::vector<TourStep> steps;

    // Reads a tour; false with `error` naming the file and the step when it is malformed.
    static bool Load(const std::string& file, Tour& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, Tour& out, std::string& error);
};

}  // namespace dino
