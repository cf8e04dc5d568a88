/*
 * Evaluates a contour's time and value points, in straight lines or in equal ratios, and holds the
 * end values outside them. The points must be non-empty and sorted by time.
 */
#include <algorithm>
#include <cmath>

#include "Recipe.h"

namespace dino::soundgen {

namespace {

template <typename Mix>
double Interpolate(const std::vector<std::pair<double, double>>& pts, double t, Mix mix) {
    if (t <= pts.front().first) return pts.front().second;
    if (t >= pts.back().first) return pts.back().second;
    // The early returns leave t between the ends, so hi always has a point before it.
    auto hi = std::upper_bound(pts.begin(), pts.end(), t,
                               [](double v, const std::pair<double, double>& p) { return v < p.first; });
    auto lo = hi - 1;
    const double span = hi->first - lo->first;
    const double f = span > 0 ? (t - lo->first) / span : 1.0;
    return mix(lo->second, hi->second, f);
}

}  // namespace

double Contour::At(double t) const {
    return Interpolate(points, t, [](double a, double b, double f) { return a + (b - a) * f; });
}

// Halfway from 100 to 400 this gives 200, where At gives 250.
double Contour::AtLog(double t) const {
    // Values are validated positive wherever AtLog is used.
    return Interpolate(points, t, [](double a, double b, double f) { return a * std::pow(b / a, f); });
}

Contour Contour::Scaled(double factor) const {
    Contour c = *this;
    for (auto& p : c.points) p.second *= factor;
    return c;
}

}  // namespace dino::soundgen
