/*
 * Turns weighted syllables into samples in a single pass. Render first lays the syllable starts
 * and a pitch offset for each syllable over the gate. Then, for each sample, it finds the current
 * syllable and derives formants, pitch and level from the position within it. One excitation
 * value, pulse plus noise, feeds three parallel band-passes whose outputs are summed. The
 * oscillator, noise generator and filters live through the whole render, so samples must be
 * computed in order.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Bandpass.h"
#include "Oscillator.h"
#include "Rng.h"

namespace dino::soundgen {

namespace {

using Formants = std::array<double, 3>;

// Child-sized formant frequencies (Hz) of each vowel.
Formants VowelFormants(Vowel v) {
    switch (v) {
        case Vowel::A:
            return {1000, 1500, 3100};
        case Vowel::E:
            return {620, 2300, 3200};
        case Vowel::I:
            return {420, 2900, 3700};
        case Vowel::O:
            return {650, 1050, 3000};
        case Vowel::U:
            return {450, 1000, 2900};
        case Vowel::Hum:
            return {300, 1400, 2600};
    }
    return {1000, 1500, 3100};
}

// Where the mouth starts before it reaches the vowel.
Formants OnsetFormants(Onset o, const Formants& previous) {
    switch (o) {
        case Onset::GlideU:
            return VowelFormants(Vowel::U);
        case Onset::GlideI:
            return VowelFormants(Vowel::I);
        case Onset::Nasal:
            return VowelFormants(Vowel::Hum);
        case Onset::Liquid:
            return {380, 1200, 2800};
        default:
            // The mouth moves on from the previous vowel; for the first syllable Render passes the
            // target itself, so nothing glides.
            return previous;
    }
}

// Eases from 0 to 1 with zero slope at both ends. Callers cap u at 1, since the curve falls again
// beyond it.
double Smooth(double u) {
    return u * u * (3.0 - 2.0 * u);
}

struct SyllableShape {
    double voiced;      // level of the pulse source
    double aspiration;  // level of extra breath noise
};

// Level contour within one syllable, pos in [0, 1).
SyllableShape Shape(Onset onset, double pos, double gap) {
    // With gap 0.1 the voice starts fading at 0.7, is at half level at 0.8 and is silent from 0.9.
    const double closeAt = 1.0 - gap;
    double v = pos < 0.08 ? pos / 0.08 : 1.0;
    if (pos >= closeAt) {
        v = 0.0;
    } else if (pos > closeAt - 0.2) {
        v *= (closeAt - pos) / 0.2;
    }
    double asp = 0.0;
    switch (onset) {
        case Onset::Breath:
            // Breath crossfades into voice: at pos 0.11 the noise is at 0.5 and the voice at half
            // level.
            asp = pos < 0.22 ? 1.0 - pos / 0.22 : 0.0;
            v *= Smooth(std::min(pos / 0.22, 1.0));
            break;
        case Onset::Plosive:
            // Silence, then a noise burst that drops from 1.5 at 0.05 to 0 at 0.09, while the
            // voice only begins at 0.06.
            asp = (pos >= 0.05 && pos < 0.09) ? 1.5 * (0.09 - pos) / 0.04 : 0.0;
            v *= pos < 0.06 ? 0.0 : Smooth(std::min((pos - 0.06) / 0.08, 1.0));
            break;
        case Onset::Nasal:
            v *= pos < 0.2 ? 0.55 : 1.0;
            break;
        default:
            break;
    }
    return {v, asp};
}

}  // namespace

std::vector<float> VoiceSynth::Render(double gate, double pitchFactor, double transpose) const {
    const std::size_t n = static_cast<std::size_t>(gate * rate_);
    std::vector<float> out(n, 0.0f);
    const auto& syl = params_.syllables;

    double weights = 0;
    for (const auto& s : syl) weights += s.weight;
    std::vector<double> starts;  // seconds
    std::vector<double> jitter;
    Rng rng(seed_);
    double at = 0;
    for (const auto& s : syl) {
        starts.push_back(at);
        // Weights 1 and 3 over a gate of 2 seconds put the starts at 0 and 0.5.
        at += gate * s.weight / weights;
        jitter.push_back(rng.Bipolar() * params_.jitter);
    }
    // A closing entry, so that starts[k + 1] also exists for the last syllable.
    starts.push_back(gate);

    Oscillator pulse(Wave::Saw, 0.5, rate_);
    // A separate stream, so the number of jitter draws does not shift the noise.
    Rng noise(Rng::Derive(seed_, 1));
    std::array<Bandpass, 3> formant{Bandpass(rate_), Bandpass(rate_), Bandpass(rate_)};
    static constexpr std::array<double, 3> kGain{1.0, 0.7, 0.35};

    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate_;
        while (k + 1 < syl.size() && t >= starts[k + 1]) ++k;
        const double len = starts[k + 1] - starts[k];
        // Stays below 1, as Shape expects, even when rounding puts t at the syllable's end.
        const double pos = std::min((t - starts[k]) / len, 0.9999);

        const Formants target = VowelFormants(syl[k].vowel);
        const Formants before = OnsetFormants(syl[k].onset, k > 0 ? VowelFormants(syl[k - 1].vowel) : target);
        const double glide = Smooth(std::min(pos / 0.3, 1.0));

        const double vib =
            params_.vibrato.depth * std::sin(2.0 * std::numbers::pi * params_.vibrato.rate * t);
        const double semis = transpose + jitter[k] + params_.bend * pos + vib;
        // The contour runs over the whole gate, while bend restarts with each syllable; 12
        // semitones double the frequency.
        const double f0 = params_.pitch.AtLog(t / gate) * pitchFactor * std::pow(2.0, semis / 12.0);

        const SyllableShape shape = Shape(syl[k].onset, pos, params_.gap);
        const double w = noise.Bipolar();
        // Breath follows the voiced level and closes with it; aspiration is added independently,
        // so it can sound before the voice starts.
        const double excite =
            shape.voiced * (-pulse.Next(f0)) + (params_.breath * shape.voiced + shape.aspiration) * 0.5 * w;

        double y = 0;
        for (int f = 0; f < 3; ++f) {
            const double hz = (before[f] + (target[f] - before[f]) * glide) * params_.formantShift;
            const double bandwidth = 70.0 + 0.06 * hz;
            // The second argument is centre over bandwidth: 1000 Hz has a bandwidth of 130 Hz, so
            // about 7.7.
            formant[f].Set(hz, hz / bandwidth);
            double g = kGain[f];
            if (syl[k].vowel == Vowel::Hum && f > 0) g *= 0.3;  // lips closed: the upper formants fade
            y += g * formant[f].Process(static_cast<float>(excite));
        }
        out[i] = static_cast<float>(y);
    }
    return out;
}

}  // namespace dino::soundgen
