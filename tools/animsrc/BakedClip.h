#pragma once
#include <optional>
#include <string>
#include <vector>

namespace dino::animsrc {

// How the engine runs from one key to the next (AnimationCurve's Interpolation).
enum class Interp { Step, Linear, Smooth };

struct BakedKey {
    double time = 0;
    double value = 0;
    std::string text;  // a literal JSON value instead (a sprite path, true/false, a sorting order)
    Interp interp = Interp::Linear;
};

struct BakedCurve {
    std::string path, property;
    std::vector<BakedKey> keys;
};

struct BakedEvent {
    double time = 0;
    std::string method;
    std::optional<std::string> argKind, argText;
};

// A clip as the engine reads it, before it is written out.
struct BakedClip {
    std::string path;  // resource path, without ".anim.json"
    double length = 0;
    bool loop = false;
    std::vector<BakedCurve> curves;
    std::vector<BakedEvent> events;
};

}  // namespace dino::animsrc
