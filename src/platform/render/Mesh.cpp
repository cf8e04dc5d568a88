/*
 * Stores a mesh's arrays and derives its x-y box on demand. Every successful edit raises version_,
 * and bounds() recomputes only when its cached version differs. The setters don't compare the
 * arrays with each other, so they can be replaced one at a time and checked with IsValid
 * afterwards.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace dino {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Changed();
}
bool Mesh::SetVertices(size_t first, std::span<const Vector3> v) {
    // Testing `first` on its own keeps the subtraction from wrapping. With 10 vertices, first = 8
    // leaves room for 2, so a span of 3 is refused.
    if (first > vertices_.size() || v.size() > vertices_.size() - first) return false;
    std::copy(v.begin(), v.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(first));
    Changed();
    return true;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uvs_ = std::move(uv);
    Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Changed();
}
void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    Changed();
}
void Mesh::Clear() {
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    Changed();
}

Rect Mesh::bounds() const {
    // boundsVersion_ starts at the largest value and version_ at 0, so the first call computes.
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    if (vertices_.empty()) return bounds_ = Rect{};
    // Seeded from a vertex, not zero, so the box doesn't stretch to the origin.
    float x0 = vertices_[0].x, x1 = x0, y0 = vertices_[0].y, y1 = y0;
    for (const Vector3& v : vertices_) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return bounds_ = Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Mesh::IsValid() const {
    const size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return false;
    if (!uvs_.empty() && uvs_.size() != n) return false;
    if (!colors_.empty() && colors_.size() != n) return false;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return std::all_of(triangles_.begin(), triangles_.end(),
                       [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; });
}

size_t Mesh::memoryBytes() const {
    return vertices_.size() * sizeof(Vector3) + uvs_.size() * sizeof(Vector2) +
           colors_.size() * sizeof(Color) + triangles_.size() * sizeof(int);
}

}  // namespace dino
