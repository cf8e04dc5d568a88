#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

// Wordless babble: a band-limited pulse (the "vocal folds") plus breath noise, through three formant
// band-passes that glide from syllable to syllable. Formants sit where a small child's do, so the
// voices come out small and bright rather than adult.
class VoiceSynth {
  public:
    VoiceSynth(const VoiceParams& params, int rate, std::uint64_t seed)
        : params_(params), rate_(rate), seed_(seed) {}

    // `gate` seconds of syllables, the pitch contour scaled by `pitchFactor` and moved by `transpose`
    // semitones. Every syllable closes to silence on its own, so nothing rings past the gate.
    std::vector<float> Render(double gate, double pitchFactor, double transpose) const;

  private:
    const VoiceParams& params_;
    int rate_;
    std::uint64_t seed_;
};

}  // namespace dino::soundgen
