#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Vector3.h"

namespace dino {

// A path through points, addressed by distance travelled along it, so that equal steps of distance
// are equal steps on screen: straight segments, or a Catmull-Rom curve through every point. A path
// whose last point is its first is closed: the curve then runs through that point smoothly, so a
// looping mover does not kink there.
class MotionPath {
  public:
    MotionPath() = default;
    MotionPath(std::vector<Vector3> points, bool curved);

    float length() const { return table_.empty() ? 0 : table_.back(); }
    size_t pointCount() const { return points_.size(); }
    // Distance along the path at which it passes point `i`.
    float DistanceAtPoint(size_t i) const;
    Vector3 PointAt(float distance) const;
    // Unit direction of travel at `distance` (toward greater distance); zero on a path of no length.
    Vector3 DirectionAt(float distance) const;
    // Both at once, for one lookup in the table.
    void Sample(float distance, Vector3& point, Vector3& direction) const;

  private:
    // Segment i runs from point i to point i + 1, u in [0, 1].
    Vector3 Segment(size_t i, float u) const;
    Vector3 SegmentDerivative(size_t i, float u) const;
    Vector3 Control(long i) const;  // points with the ends extended
    // Segment and parameter at a distance, from the arc-length table.
    void Locate(float distance, size_t& segment, float& u) const;

    std::vector<Vector3> points_;
    bool curved_ = false;
    bool closed_ = false;
    std::vector<float> table_;  // cumulative length at kSamples steps of u per segment
};

}  // namespace dino
