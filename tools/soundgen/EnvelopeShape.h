#pragma once

#include "Recipe.h"

namespace dino::soundgen {

// Level of an ADSR envelope `t` seconds after a note starts that is held for `gate` seconds. Attack is
// a straight rise; decay and release are quadratic falls that land exactly on their targets, so a
// note ends at zero at gate + release.
double EnvelopeAt(const Envelope& e, double t, double gate);

}  // namespace dino::soundgen
