#pragma once
#include <functional>
#include <vector>

namespace dino::animsrc {

// The lag of a loose part (the head, the tail) behind the body it hangs on: a damped spring whose
// angle the body's vertical acceleration and turning push around, so the tail droops as the body
// springs up, flicks on landing and wobbles out. Angles in degrees, in the part's local frame.
class FollowThrough {
  public:
    struct Body {
        std::function<double(double)> y;       // the body's height over time (units)
        std::function<double(double)> angle;   // its angle (degrees)
        std::function<double(double)> facing;  // 1 or -1 (a mirrored body turns its parts' angles)
    };

    // `side` is +1 for a part behind the pivot (a tail: its tip drops as its angle grows), -1 for
    // one ahead of it (a head). `lag` is the angle, in degrees, that a steady acceleration of one
    // unit/s² would hold it at. The lag fades out over the last `settle` seconds so the state ends
    // in its authored pose.
    static std::vector<double> Simulate(const Body& body, double length, double side, double lag,
                                        double settle = 0.25);
    // The simulated angle at time t (samples every kStep seconds).
    static double At(const std::vector<double>& samples, double t);

    static constexpr double kStep = 1.0 / 240;
    static constexpr double kLimit = 16;  // degrees: a soft limit, so a hard landing flops, not spins
};

}  // namespace dino::animsrc
