/*
 * Mixes a clip's layers into one timeline, runs the effects over it in place, then measures and
 * scales the result. Fades come last, so they do not affect the measured level.
 */
#include "ClipRenderer.h"

#include <algorithm>
#include <cmath>

#include "EffectChain.h"
#include "LayerRenderer.h"
#include "RecipeError.h"
#include "Rng.h"
#include "Timeline.h"

namespace dino::soundgen {

namespace {

// Both are in seconds: at 22050 Hz they come to 22 and 176 samples.
constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.008;

void Fade(std::vector<float>& s, int rate) {
    const std::size_t in = std::min(s.size(), static_cast<std::size_t>(kFadeIn * rate));
    const std::size_t out = std::min(s.size(), static_cast<std::size_t>(kFadeOut * rate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace

std::vector<float> ClipRenderer::Render(const ClipRecipe& clip) {
    const auto n = static_cast<std::size_t>(std::llround(clip.length * clip.rate));
    Timeline timeline(n, clip.loop);
    const LayerRenderer renderer(clip.rate, clip.length, clip.transpose);
    // The index goes into the seed, so reordering layers can change how they sound.
    for (std::size_t i = 0; i < clip.layers.size(); ++i) {
        renderer.Render(clip.layers[i], Rng::Derive(clip.seed, i), timeline);
    }
    std::vector<float>& s = timeline.samples();
    EffectChain::Apply(clip.effects, s, clip.rate, clip.loop);

    float peak = 0.0f;
    double power = 0.0;
    for (float v : s) {
        if (!std::isfinite(v)) {
            throw RecipeError(clip.file.string(), "/clips/" + clip.name,
                              "the clip renders non-finite samples");
        }
        peak = std::max(peak, std::abs(v));
        power += static_cast<double>(v) * v;
    }
    // Also catches an empty clip, before the division by its size below.
    if (!(peak > 1e-5f)) {
        throw RecipeError(clip.file.string(), "/clips/" + clip.name, "the clip renders as silence");
    }
    const double rms = std::sqrt(power / static_cast<double>(s.size()));
    // The smaller gain wins, so neither target is exceeded: gains of 1.8 for peak and 1.5 for rms
    // give 1.5.
    const auto scale = static_cast<float>(std::min(clip.peak / peak, clip.rms / rms));
    for (float& v : s) v *= scale;
    // In a loop these fades would be heard as a dip at each seam.
    if (!clip.loop) Fade(s, clip.rate);
    return std::move(s);
}

}  // namespace dino::soundgen
