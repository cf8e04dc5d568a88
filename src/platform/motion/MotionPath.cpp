/*
 * Builds a table of cumulative length when the path is made, then answers distance queries by
 * searching it. Locate turns a distance into a segment and a parameter u, from which Segment gives
 * the point and SegmentDerivative the direction. Both treat straight and curved paths, and Control
 * supplies the neighbours a curve needs beyond its ends. Paths of fewer than two points have no
 * segments, so the public methods deal with them before calling Locate.
 */
#include "platform/motion/MotionPath.h"

#include <algorithm>

namespace dino {

namespace {
// Arc-length samples per segment: enough that speed along a curve of a few points stays within a
// fraction of a percent; the table costs 4 bytes per sample.
constexpr size_t kSamples = 16;
}  // namespace

MotionPath::MotionPath(std::vector<Vector3> points, bool curved)
    : points_(std::move(points)), curved_(curved) {
    // Two points are not enough: out and back to the same place needs a third between them.
    closed_ = points_.size() > 2 && Vector3::Distance(points_.front(), points_.back()) < 1e-4f;
    if (points_.size() < 2) {
        table_.assign(1, 0.f);
        return;
    }
    size_t segments = points_.size() - 1;
    table_.reserve(segments * kSamples + 1);
    table_.push_back(0);
    // Entry i * kSamples is the distance at point i, which DistanceAtPoint relies on. Three points
    // give 2 * 16 + 1 = 33 entries.
    for (size_t i = 0; i < segments; ++i) {
        Vector3 prev = Segment(i, 0);
        for (size_t j = 1; j <= kSamples; ++j) {
            Vector3 p = Segment(i, static_cast<float>(j) / kSamples);
            table_.push_back(table_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }
}

// Asked only for indices from -1 to n. On a closed path A B C A the first and last points
// coincide, so -1 must skip to C and n to B; using A again would repeat a point.
Vector3 MotionPath::Control(long i) const {
    long n = static_cast<long>(points_.size());
    if (i >= 0 && i < n) return points_[static_cast<size_t>(i)];
    if (closed_) return points_[static_cast<size_t>(i < 0 ? n - 2 : 1)];
    // Open ends: mirror the neighbour, so the curve leaves the end point heading at its neighbour.
    if (i < 0) return points_[0] * 2 - points_[1];
    return points_[static_cast<size_t>(n - 1)] * 2 - points_[static_cast<size_t>(n - 2)];
}

Vector3 MotionPath::Segment(size_t i, float u) const {
    Vector3 p1 = points_[i], p2 = points_[i + 1];
    if (!curved_) return p1 * (1 - u) + p2 * u;
    // The exact points are returned at the ends, free of rounding from the polynomial.
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    long k = static_cast<long>(i);
    Vector3 p0 = Control(k - 1), p3 = Control(k + 2);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

// The rate of change by u, not by distance, so its length is not a speed; Sample uses only its
// direction.
Vector3 MotionPath::SegmentDerivative(size_t i, float u) const {
    Vector3 p1 = points_[i], p2 = points_[i + 1];
    if (!curved_) return p2 - p1;
    long k = static_cast<long>(i);
    Vector3 p0 = Control(k - 1), p3 = Control(k + 2);
    return ((p2 - p0) + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (2 * u) +
            (p1 * 3 - p0 - p2 * 3 + p3) * (3 * u * u)) *
           0.5f;
}

// Needs at least two points. On a straight segment of length 8 the samples lie 0.5 apart: distance
// 3 finds entry 7 (3.5) as the first one greater, so sample is 6, within is 0 and u is 6 / 16 =
// 0.375.
void MotionPath::Locate(float distance, size_t& segment, float& u) const {
    size_t last = table_.size() - 1;
    distance = std::clamp(distance, 0.f, length());
    size_t k = static_cast<size_t>(std::upper_bound(table_.begin(), table_.end(), distance) - table_.begin());
    // At the full length upper_bound returns the end; the clamp brings k back to the last
    // interval.
    k = std::clamp<size_t>(k, 1, last);
    float a = table_[k - 1], b = table_[k];
    float within = b > a ? (distance - a) / (b - a) : 0;
    size_t sample = k - 1;
    segment = std::min(sample / kSamples, points_.size() - 2);
    u = (static_cast<float>(sample - segment * kSamples) + within) / kSamples;
}

// An index past the end gives the full length.
float MotionPath::DistanceAtPoint(size_t i) const {
    if (points_.size() < 2) return 0;
    return table_[std::min(i, points_.size() - 1) * kSamples];
}

Vector3 MotionPath::PointAt(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    if (distance >= length()) return points_.back();
    size_t segment;
    float u;
    Locate(distance, segment, u);
    return Segment(segment, u);
}

Vector3 MotionPath::DirectionAt(float distance) const {
    Vector3 point, direction;
    Sample(distance, point, direction);
    return direction;
}

void MotionPath::Sample(float distance, Vector3& point, Vector3& direction) const {
    direction = {};
    if (points_.size() < 2 || length() <= 0) {
        point = PointAt(distance);
        return;
    }
    size_t segment;
    float u;
    Locate(distance, segment, u);
    point = distance >= length() ? points_.back() : Segment(segment, u);
    Vector3 d = SegmentDerivative(segment, u);
    // A zero derivative (a point repeated): fall back to the chord of the segment.
    if (d.SqrMagnitude() < 1e-12f) d = points_[segment + 1] - points_[segment];
    direction = d.Normalized();
}

}  // namespace dino
