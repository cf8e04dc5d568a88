/*
 * Holds the attack, decay and sustain curve until the gate, then scales the level there down to
 * zero.
 */
#include "EnvelopeShape.h"

namespace dino::soundgen {

namespace {

double HeldLevel(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        const double u = 1.0 - t / e.decay;
        return e.sustain + (1.0 - e.sustain) * u * u;
    }
    return e.sustain;
}

}  // namespace

double EnvelopeAt(const Envelope& e, double t, double gate) {
    if (t < 0) return 0.0;
    if (t < gate) return HeldLevel(e, t);
    if (e.release <= 0) return 0.0;
    const double u = (t - gate) / e.release;
    if (u >= 1.0) return 0.0;
    // A gate shorter than the attack releases from the partial level: 0.1 s of a 0.2 s attack
    // falls from 0.5.
    return HeldLevel(e, gate) * (1.0 - u) * (1.0 - u);
}

}  // namespace dino::soundgen
