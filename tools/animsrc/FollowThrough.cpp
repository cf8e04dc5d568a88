#include "animsrc/FollowThrough.h"

#include <algorithm>
#include <cmath>

namespace dino::animsrc {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFrequency = 2.4;  // Hz: a baby's short tail and big head swing quickly
constexpr double kDamping = 0.32;   // under-damped: one or two visible wobbles
constexpr double kTurnLag = 0.6;    // share of a body turn the part trails by

double Smoothstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

}  // namespace

std::vector<double> FollowThrough::Simulate(const Body& body, double length, double side, double lag,
                                            double settle) {
    const double w = 2 * kPi * kFrequency, h = kStep;
    const size_t n = static_cast<size_t>(std::ceil(length / h)) + 1;
    auto second = [&](const std::function<double(double)>& f, double t) {
        const double a = std::max(0.0, t - h), b = std::min(length, t + h), m = (a + b) / 2;
        const double half = (b - a) / 2;
        return half > 0 ? (f(b) - 2 * f(m) + f(a)) / (half * half) : 0.0;
    };
    std::vector<double> out(n, 0.0);
    double angle = 0, speed = 0;
    for (size_t i = 1; i < n; ++i) {
        const double t = std::min(length, i * h);
        // Lifting the pivot leaves a tail's tip behind (down); turning the body leaves the part
        // trailing, mirrored with the body.
        const double drive =
            w * w * side * lag * second(body.y, t) - kTurnLag * body.facing(t) * second(body.angle, t);
        speed += h * (drive - w * w * angle - 2 * kDamping * w * speed);
        angle += h * speed;
        out[i] = kLimit * std::tanh(angle / kLimit);
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = i * h;
        out[i] *= 1 - Smoothstep((t - (length - settle)) / settle);
    }
    return out;
}

double FollowThrough::At(const std::vector<double>& samples, double t) {
    if (samples.empty()) return 0;
    const double f = std::max(0.0, t / kStep);
    const size_t i = std::min(static_cast<size_t>(f), samples.size() - 1);
    const size_t j = std::min(i + 1, samples.size() - 1);
    const double u = std::min(1.0, f - static_cast<double>(i));
    return samples[i] + (samples[j] - samples[i]) * u;
}

}  // namespace dino::animsrc
