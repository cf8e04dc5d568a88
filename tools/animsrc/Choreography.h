#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "animsrc/Easing.h"
#include "animsrc/Rig.h"

namespace dino::animsrc {

// A part's pose: offsets from its rest place and angle, and factors of its rest scale.
struct PartPose {
    double x = 0, y = 0, rot = 0, sx = 1, sy = 1;
};
using Pose = std::map<std::string, PartPose>;  // by part path

struct Point {
    double x = 0, y = 0;
};

// One step of a state's timeline, with its start already worked out (seconds from the state's start).
struct Step {
    enum class Kind { Pose, Move, Squash, Swing, Swap, Order, Event, Show, Hide, Fade, Face };
    Kind kind = Kind::Pose;
    std::string where;  // "file:line:col: path: " for messages found while baking
    double start = 0, duration = 0;
    Easing ease;
    std::vector<std::string> parts;  // part paths
    std::vector<double> phases;      // swing: one per part, in periods

    Pose pose;          // pose: the parts it names, all channels
    bool rest = false;  // pose "rest": every part back to its rest layout

    std::optional<Point> to;  // move: the end, in the parent's frame
    double arc = 0;           // move: a hop this high over the straight line
    std::vector<Point> via;   // move: Bézier control points (1 or 2)
    double autoSquash = 0;    // move with an arc: the strength of its take-off and landing squashes

    double amount = 0;   // squash (negative) / stretch (positive): the peak change of the height
    double peak = 0.5;   // squash: where in its time it peaks
    double anchor = -1;  // squash: depth below the pivot that stays put; -1: the part's own default

    bool onY = false;  // swing: the height instead of the angle
    double period = 0.25, decay = 0;

    std::string sprite;   // swap
    int order = 0;        // order
    bool object = false;  // show/hide: the whole object ("active") instead of its renderer
    double value = 0;     // fade: alpha; face: 1 right, -1 left
    std::string method;   // event
    std::optional<std::string> argKind, argText;  // event: "int" | "float" | "string", as JSON
};

struct State {
    std::string name, clip, where;
    double length = 0;
    bool loop = false;
    std::optional<double> speed;
    std::optional<std::string> next;
    std::map<std::string, double> follow;  // part path -> lag, degrees per unit/s² of the body
    std::vector<Step> steps;               // in the order of their start
};

struct Choreography {
    std::string file;
    std::string controller;  // resource path of the controller it writes
    std::optional<std::string> defaultState;
    double feet = 0.67;  // how far the double's soles are below its body's pivot, at scale 1
    Rig rig;
    std::vector<State> states;
};

}  // namespace dino::animsrc
