/*
 * Evaluates a value over time from a list of shapes, where the last added segment that has started
 * decides the result, so segments should be added in order of start.
 */
#include "animsrc/Segments.h"

namespace dino::animsrc {

void Segments::Add(double start, double duration, Easing ease, std::function<double(double)> shape) {
    segments_.push_back({start, duration, ease, std::move(shape)});
}

void Segments::Blend(double start, double duration, Easing ease, double target) {
    // Sampled before adding, so the blend continues from the value reached at its start.
    const double from = At(start);
    Add(start, duration, ease, [from, target](double u) { return from + (target - from) * u; });
}

double Segments::At(double t) const {
    const Segment* active = nullptr;
    for (const Segment& s : segments_)
        if (s.start <= t + 1e-9) active = &s;
    if (!active) return rest_;
    // A finished segment holds its end value; a zero duration jumps there without dividing.
    if (active->duration <= 0 || t >= active->start + active->duration) return active->shape(1);
    return active->shape(active->ease((t - active->start) / active->duration));
}

}  // namespace dino::animsrc
