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

// One run as it was handed to SDL: its texture, the blend mode it was drawn with and its triangles.
struct DrawRun {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

// Collects triangles that share a texture and hands each run to SDL_RenderGeometry in one call.
// SDL refuses texture coordinates outside [0, 1] and has no strips, so tiled triangles are cut at
// whole texture repeats here and everything is drawn as indexed triangles.
// An alpha-blended run of an opaque texture whose vertices are all opaque is drawn without blending:
// the picture is the same and a software renderer skips reading what is behind (and drops what an
// opaque triangle covers whole).
class GeometryBatch {
  public:
    // The mode a run is drawn with: `asked`, except that alpha blending of nothing transparent (an
    // opaque texture, every vertex alpha 255) is no blending.
    static BlendMode DrawnBlend(BlendMode asked, const Texture& texture,
                                const std::vector<DrawVertex>& vertices);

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
    // Copies every run drawn from now on into `runs` (null: stops). For measuring: overdraw, and a
    // bare loop replaying the very same calls.
    void Record(std::vector<DrawRun>* runs) { record_ = runs; }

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
    std::vector<DrawRun>* record_ = nullptr;
};

}  // namespace dino
