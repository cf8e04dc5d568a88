/*
 * Turns progress into eased progress with one formula per kind, and source names into kinds
 * through the kNames table. Parse and Names both walk that table, so a new kind needs an entry
 * there as well as a case in operator(). The curves run from 0 to 1 at their ends, whatever they
 * do between.
 */
#include "animsrc/Easing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dino::animsrc {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // the usual overshoot: about 10% past the end

constexpr std::pair<std::string_view, Easing::Kind> kNames[] = {{"linear", Easing::Kind::Linear},
                                                                {"in", Easing::Kind::In},
                                                                {"out", Easing::Kind::Out},
                                                                {"inOut", Easing::Kind::InOut},
                                                                {"inBack", Easing::Kind::InBack},
                                                                {"outBack", Easing::Kind::OutBack},
                                                                {"inOutBack", Easing::Kind::InOutBack},
                                                                {"outBounce", Easing::Kind::OutBounce},
                                                                {"outElastic", Easing::Kind::OutElastic}};

// Four parabolas of equal steepness, meeting at height 1. The first rises from 0; the others dip
// to 0.75, 0.9375 and 0.984375.
double OutBounce(double u) {
    constexpr double n = 7.5625, d = 2.75;
    if (u < 1 / d) return n * u * u;
    // The comma shifts u to the arc's centre before the square is taken: u = 1.5/2.75 becomes 0
    // and gives 0.75.
    if (u < 2 / d) return u -= 1.5 / d, n * u * u + 0.75;
    if (u < 2.5 / d) return u -= 2.25 / d, n * u * u + 0.9375;
    return u -= 2.625 / d, n * u * u + 0.984375;
}

}  // namespace

std::optional<Easing> Easing::Parse(std::string_view name) {
    for (auto& [n, k] : kNames)
        if (n == name) return Easing(k);
    return std::nullopt;
}

std::string Easing::Names() {
    std::string out;
    for (auto& [n, k] : kNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

double Easing::operator()(double u) const {
    // Progress outside the range holds the end values.
    u = std::clamp(u, 0.0, 1.0);
    switch (kind_) {
        case Kind::Linear:
            return u;
        case Kind::In:
            return u * u * u;
        case Kind::Out:
            return 1 - std::pow(1 - u, 3);
        case Kind::InOut:
            // Two cubic halves meeting at 0.5: u = 0.25 gives 0.0625 and u = 0.75 gives 0.9375.
            return u < 0.5 ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3) / 2;
        case Kind::InBack:
            return (kBack + 1) * u * u * u - kBack * u * u;
        case Kind::OutBack: {
            double v = u - 1;
            return 1 + (kBack + 1) * v * v * v + kBack * v * v;
        }
        case Kind::InOutBack: {
            // Each half covers only half the height, so the constant is raised to keep the
            // overshoot near 10%.
            constexpr double c = kBack * 1.525;
            return u < 0.5 ? (std::pow(2 * u, 2) * ((c + 1) * 2 * u - c)) / 2
                           : (std::pow(2 * u - 2, 2) * ((c + 1) * (u * 2 - 2) + c) + 2) / 2;
        }
        case Kind::OutBounce:
            return OutBounce(u);
        case Kind::OutElastic:
            // The formula gives about 1.0005 at u = 1, so the ends are returned exactly; the clamp
            // makes the equality tests reliable.
            if (u == 0 || u == 1) return u;
            return std::pow(2, -10 * u) * std::sin((u * 10 - 0.75) * (2 * kPi / 3)) + 1;
    }
    return u;
}

}  // namespace dino::animsrc
