#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"
#include "Timeline.h"

namespace dino::soundgen {

// Renders one layer of a clip onto the clip's timeline: a single sound, its repeats, or a note
// sequence played on an instrument layer.
class LayerRenderer {
  public:
    LayerRenderer(int rate, double clipLength, double clipTranspose)
        : rate_(rate), clipLength_(clipLength), clipTranspose_(clipTranspose) {}

    void Render(const Layer& layer, std::uint64_t seed, Timeline& timeline) const;

    // One sound of the layer, held `gate` seconds and then released: the raw material of everything
    // above. `pitchFactor` scales its pitch (notes), `transpose` moves it (repeats).
    std::vector<float> Sound(const Layer& layer, double gate, double pitchFactor, double transpose,
                             std::uint64_t seed) const;

  private:
    struct Copy {
        double at;
        double transpose;
        double gain;
        std::uint64_t seed;
    };

    std::vector<Copy> Copies(const Layer& layer, std::uint64_t seed) const;
    void RenderNotes(const Layer& layer, const NotesParams& notes, std::uint64_t seed,
                     Timeline& timeline) const;
    void RenderSeamless(const Layer& layer, std::uint64_t seed, Timeline& timeline) const;
    std::vector<float> Source(const Layer& layer, double gate, double total, double pitchFactor,
                              double transpose, std::uint64_t seed) const;
    void Filter(const Layer& layer, double gate, std::vector<float>& s) const;

    int rate_;
    double clipLength_;
    double clipTranspose_;
};

}  // namespace dino::soundgen
