#pragma once
#include <functional>
#include <vector>

#include "animsrc/Easing.h"

namespace dino::animsrc {

// One channel's value over a state as a run of eased transitions. Each transition starts from
// whatever the channel holds when it begins; a later one cuts an earlier one short. Between and
// after transitions the value holds; before the first it is the rest value.
class Segments {
  public:
    explicit Segments(double rest = 0) : rest_(rest) {}

    // Added in the order of their starts. `shape` maps eased progress (0..1, beyond for back and
    // elastic easings) to the value; duration 0 jumps at once.
    void Add(double start, double duration, Easing ease, std::function<double(double)> shape);
    // A plain blend from the current value to `target`.
    void Blend(double start, double duration, Easing ease, double target);

    double At(double t) const;
    bool empty() const { return segments_.empty(); }
    double rest() const { return rest_; }

  private:
    struct Segment {
        double start, duration;
        Easing ease;
        std::function<double(double)> shape;
    };
    double rest_;
    std::vector<Segment> segments_;
};

}  // namespace dino::animsrc
