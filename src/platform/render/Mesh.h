#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dino {

// Triangles in an object's local space. uvs and colours are per vertex and optional (no uvs: every
// vertex samples the texture's top-left; no colours: white). Texture coordinates may leave [0, 1]:
// the renderer tiles the texture by cutting such triangles at the texel grid's whole numbers.
class Mesh final : public Asset {
  public:
    static constexpr const char* kAssetType = "Mesh";

    void SetVertices(std::vector<Vector3> v);
    // Rewrites vertices first .. first + v.size() - 1 in place and keeps the count, so a script that
    // moves a short stretch of a long mesh each step (the water surface) pays for that stretch only.
    // False, and nothing written, when the stretch runs past the last vertex.
    bool SetVertices(size_t first, std::span<const Vector3> v);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Three indices per triangle.
    void SetTriangles(std::vector<int> t);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }

    // The local box around the vertices (empty mesh: a point at the origin).
    Rect bounds() const;
    // Triangles whose indices all name vertices, and optional arrays of the vertex count.
    bool IsValid() const;
    uint64_t version() const { return version_; }

    size_t memoryBytes() const override;

  private:
    void Changed() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    uint64_t version_ = 0;
    mutable uint64_t boundsVersion_ = ~0ull;
    mutable Rect bounds_;
};

}  // namespace dino
