/*
 * Applies a clip's effects one after another, in place, so each works on the output of the one
 * before. Make turns a recipe entry into a callable that owns its filter or delay state, and Apply
 * relies on that state surviving between calls when it warms up a loop.
 */
#include "EffectChain.h"

#include <cmath>
#include <functional>

#include "Echo.h"
#include "OnePole.h"
#include "Reverb.h"

namespace dino::soundgen {

namespace {

using Processor = std::function<void(std::span<float>)>;

Processor Make(const Effect& effect, int rate) {
    return std::visit(
        [rate](const auto& fx) -> Processor {
            using T = std::decay_t<decltype(fx)>;
            if constexpr (std::is_same_v<T, LowpassFx> || std::is_same_v<T, HighpassFx>) {
                constexpr bool kLow = std::is_same_v<T, LowpassFx>;
                std::vector<OnePole> poles(static_cast<std::size_t>(fx.order), OnePole(rate));
                for (auto& p : poles) p.SetCutoff(fx.cutoff);
                // Mutable because the filters change as they run; the captured copy carries their
                // state to the next call.
                return [poles](std::span<float> s) mutable {
                    for (float& x : s) {
                        for (auto& p : poles) x = kLow ? p.Lowpass(x) : p.Highpass(x);
                    }
                };
            } else if constexpr (std::is_same_v<T, EchoFx>) {
                // Held by pointer so that a lambda that is not mutable can still change the echo's
                // state.
                auto echo = std::make_shared<Echo>(fx.delay, fx.feedback, fx.mix, rate);
                return [echo](std::span<float> s) { echo->Process(s); };
            } else if constexpr (std::is_same_v<T, ReverbFx>) {
                auto reverb = std::make_shared<Reverb>(fx.size, fx.damping, fx.mix, rate);
                return [reverb](std::span<float> s) { reverb->Process(s); };
            } else {
                const double k = fx.amount;
                return [k](std::span<float> s) {
                    // Scales full level back to full level: with k = 2, tanh(2) is about 0.964 and
                    // norm about 1.037, so an input of 1 stays 1.
                    const double norm = 1.0 / std::tanh(k);
                    for (float& x : s) x = static_cast<float>(std::tanh(k * x) * norm);
                };
            }
        },
        effect);
}

}  // namespace

void EffectChain::Apply(const std::vector<Effect>& effects, std::span<float> samples, int rate, bool loop) {
    for (const Effect& effect : effects) {
        Processor p = Make(effect, rate);
        if (loop) {
            // Two warm-up passes: enough for the longest echo and reverb tails a loop may have.
            std::vector<float> warm(samples.begin(), samples.end());
            p(warm);
            // The first pass overwrote the copy, so it is refilled with the dry loop; only the
            // processor's state carries over.
            warm.assign(samples.begin(), samples.end());
            p(warm);
        }
        // After a warm-up, the start of the loop already holds the tail of its end.
        p(samples);
    }
}

}  // namespace dino::soundgen
