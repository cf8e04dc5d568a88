#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/BlendMode.h"

struct SDL_Renderer;

namespace dino {

class Texture;

// One vertex in screen pixels (y down, as SDL draws). Laid out exactly as SDL_Vertex.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

DrawVertex MakeVertex(float x, float y, Color c, float u, float v);

// Collects triangles that share a texture and hands each run to SDL_RenderGeometry in one call.
// SDL refuses texture coordinates outside [0, 1] and has no strips, so tiled triangles are cut at
// whole texture repeats here and everything is drawn as indexed triangles.
class GeometryBatch {
  public:
    void Begin(SDL_Renderer* renderer, uint64_t device);
    // Switches texture (drawing what was collected with the previous one first), alpha-blended.
    void Use(const Texture& texture) { Use(texture, BlendMode::Alpha); }
    // The same with a blend mode; a change of either draws what was collected first.
    void Use(const Texture& texture, BlendMode blend);
    // Corners in order around the quad; texture coordinates already inside [0, 1].
    void AddQuad(const DrawVertex (&corners)[4]);
    // Any texture coordinates; tiled when they leave [0, 1].
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    void Flush();

    int drawCalls() const { return drawCalls_; }  // since Begin
    BlendMode blend() const { return blend_; }    // of what waits for the next Flush
    // What waits for the next Flush.
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    void AddTiled(const DrawVertex (&tri)[3]);
    void Fan(const DrawVertex* poly, int count);

    SDL_Renderer* renderer_ = nullptr;
    uint64_t device_ = 0;
    const Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    bool reportedError_ = false;
};

}  // namespace dino
