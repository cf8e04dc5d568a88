/*
 * Thins samples greedily: Reduce stretches a span from the current key one sample at a time while
 * Fits accepts it, then starts again from the last sample reached. Sample times must rise
 * strictly, because Fits divides by the span.
 */
#include "animsrc/KeyReducer.h"

#include <cmath>

namespace dino::animsrc {

namespace {

// Tests only the samples strictly between i and j; the ends match by construction.
bool Fits(const std::vector<KeyReducer::Sample>& s, size_t i, size_t j, bool smooth, double tolerance) {
    const double t0 = s[i].time, span = s[j].time - t0, v0 = s[i].value, dv = s[j].value - v0;
    for (size_t k = i + 1; k < j; ++k) {
        double u = (s[k].time - t0) / span;
        if (smooth) u = u * u * (3 - 2 * u);
        if (std::abs(v0 + dv * u - s[k].value) > tolerance) return false;
    }
    return true;
}

}  // namespace

std::vector<BakedKey> KeyReducer::Reduce(const std::vector<Sample>& samples, double tolerance) {
    std::vector<BakedKey> keys;
    if (samples.empty()) return keys;
    bool constant = true;
    for (const Sample& s : samples) constant = constant && std::abs(s.value - samples[0].value) <= tolerance;
    if (constant) return {BakedKey{samples[0].time, samples[0].value, "", Interp::Linear}};
    size_t i = 0;
    while (i + 1 < samples.size()) {
        // Neighbouring samples need no test, so the scan moves on by at least one.
        size_t best = i + 1;
        Interp kind = Interp::Linear;
        // Linear wins when both kinds fit. Values 0, 1, 2, 5 at even steps with tolerance 0.1
        // leave keys at 0, 2 and 5.
        for (size_t j = i + 2; j < samples.size(); ++j) {
            if (Fits(samples, i, j, false, tolerance))
                best = j, kind = Interp::Linear;
            else if (Fits(samples, i, j, true, tolerance))
                best = j, kind = Interp::Smooth;
            else
                break;
        }
        keys.push_back({samples[i].time, samples[i].value, "", kind});
        i = best;
    }
    keys.push_back({samples.back().time, samples.back().value, "", Interp::Linear});
    return keys;
}

}  // namespace dino::animsrc
