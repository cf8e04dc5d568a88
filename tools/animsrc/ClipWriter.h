#pragma once
#include <string>

#include "animsrc/BakedClip.h"
#include "animsrc/Choreography.h"

namespace dino::animsrc {

// The text of the files the engine reads (formats: src/platform/anim/AnimationParser.cpp): a clip,
// one curve a line, and a controller. Numbers keep four decimals; each file says where it came from.
class ClipWriter {
  public:
    static std::string Clip(const BakedClip& clip, const std::string& source);
    static std::string Controller(const Choreography& c, const std::string& source);
    static std::string Number(double v);
};

}  // namespace dino::animsrc
