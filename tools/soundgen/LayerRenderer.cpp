/*
 * Turns a layer into samples and adds them to the timeline. Render picks one of three routes: note
 * sequences play their instrument once per pitch, a layer that fills a whole loop is blended
 * across the seam, and other layers are placed once per entry from Copies. Each route gets its
 * audio from Sound, which generates the source, filters it and then applies gain and envelope.
 * Seeds are passed down and derived per copy and per note, not kept as shared state.
 */
#include "LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Bandpass.h"
#include "EnvelopeShape.h"
#include "NoiseSource.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Rng.h"
#include "VoiceSynth.h"

namespace dino::soundgen {

namespace {

std::size_t Samples(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

// The pitch an instrument plays when a note does not say otherwise; pitched notes scale from it.
double OwnPitch(const Layer& instrument) {
    // The first contour point counts as the pitch: a sweep from 200 to 100 Hz asked for 440 Hz
    // gets the factor 2.2 and runs from 440 to 220.
    if (const auto* tone = std::get_if<ToneParams>(&instrument.params))
        return tone->freq.points.front().second;
    if (const auto* voice = std::get_if<VoiceParams>(&instrument.params))
        return voice->pitch.points.front().second;
    // LayerParser refuses pitched notes for noise, so this 0 does not become a divisor.
    return 0.0;
}

// Runs `step` with the contour's value for every sample; a constant contour is applied once.
template <typename Set, typename Step>
void Sweep(const Contour& c, double gate, int rate, std::vector<float>& s, Set set, Step step) {
    if (c.IsConstant()) set(c.points[0].second);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Contour time is a fraction of the gate, held at 1 so the release tail keeps the last
        // value.
        if (!c.IsConstant()) set(c.AtLog(std::min(static_cast<double>(i) / rate / gate, 1.0)));
        s[i] = step(s[i]);
    }
}

}  // namespace

void LayerRenderer::Render(const Layer& layer, std::uint64_t seed, Timeline& timeline) const {
    if (const auto* notes = std::get_if<NotesParams>(&layer.params)) {
        RenderNotes(layer, *notes, seed, timeline);
        return;
    }
    if (timeline.loop() && !layer.repeat && layer.start == 0 && !layer.dur) {
        RenderSeamless(layer, seed, timeline);
        return;
    }
    // Without dur the sound is held to the clip's end: starting at 1 s in a 3 s clip gives 2 s.
    const double gate = layer.dur.value_or(clipLength_ - layer.start);
    for (const Copy& c : Copies(layer, seed)) {
        std::vector<float> s = Sound(layer, gate, 1.0, c.transpose, c.seed);
        for (float& v : s) v *= static_cast<float>(c.gain);
        timeline.Add(std::llround(c.at * rate_), s);
    }
}

std::vector<LayerRenderer::Copy> LayerRenderer::Copies(const Layer& layer, std::uint64_t seed) const {
    if (!layer.repeat) return {Copy{layer.start, 0.0, 1.0, seed}};
    const Repeat& r = *layer.repeat;
    Rng rng(Rng::Derive(seed, 0xC0FFEE));
    std::vector<Copy> copies;
    for (std::uint64_t k = 0;; ++k) {
        double at = 0;
        if (r.scatter) {
            if (k >= static_cast<std::uint64_t>(r.count)) break;
            at = layer.start + rng.Uniform() * (clipLength_ - layer.start);
        } else {
            at = layer.start + static_cast<double>(k) * r.every;
            // A count decides alone, even past the clip's end; with count 0 copies go on until
            // that end. The tiny margin stops rounding from adding one right at the end: every 0.5
            // in 2 s gives 0, 0.5, 1 and 1.5.
            if (r.count > 0 ? k >= static_cast<std::uint64_t>(r.count) : at >= clipLength_ - 1e-9) break;
        }
        // Added after the end test, so jitter does not change the number of copies. Swapping the
        // order of these draws would change the result for a given seed.
        at += rng.Uniform() * r.jitter;
        const double transpose = rng.Bipolar() * r.pitch;
        const double gain = 1.0 - rng.Uniform() * r.gain;
        copies.push_back(Copy{at, transpose, gain, Rng::Derive(seed, k + 1)});
    }
    return copies;
}

void LayerRenderer::RenderNotes(const Layer& layer, const NotesParams& notes, std::uint64_t seed,
                                Timeline& timeline) const {
    const double beat = 60.0 / notes.tempo;
    const Layer& instrument = *notes.instrument;
    const double own = OwnPitch(instrument);
    const auto* voice = std::get_if<VoiceParams>(&instrument.params);
    std::uint64_t k = 0;
    for (const Copy& c : Copies(layer, seed)) {
        for (std::size_t i = 0; i < notes.notes.size(); ++i) {
            const Note& note = notes.notes[i];
            // A sung line takes the instrument's syllables one per note, round and round.
            Layer sung = instrument;
            if (voice) {
                VoiceParams one = *voice;
                // i counts sounding notes, since rests are not in the list, and restarts with each
                // copy; the pitches of a chord share one syllable.
                one.syllables = {voice->syllables[i % voice->syllables.size()]};
                sung.params = one;
            }
            // -1 marks an unpitched hit, played once at the instrument's own pitch; parsed pitches
            // start at 11 ("Cb0"), so they cannot collide with it.
            const std::vector<double> pitches = note.midi.empty() ? std::vector<double>{-1.0} : note.midi;
            for (double midi : pitches) {
                const double factor = midi < 0 ? 1.0 : 440.0 * std::pow(2.0, (midi - 69) / 12.0) / own;
                // Sound applies the instrument's own gain and transpose, so those of the notes
                // layer and the copy are added here. A one-beat note at tempo 120 with gate 0.9 is
                // held for 0.45 s.
                std::vector<float> s = Sound(sung, note.beats * beat * notes.gate, factor,
                                             layer.transpose + c.transpose, Rng::Derive(c.seed, ++k));
                for (float& v : s) v *= static_cast<float>(layer.gain * c.gain);
                timeline.Add(std::llround((c.at + note.beat * beat) * rate_), s);
            }
        }
    }
}

// A layer that sounds through a whole loop: render a little past the end and cross-fade that
// overhang into the start, so the last sample runs on into the first.
void LayerRenderer::RenderSeamless(const Layer& layer, std::uint64_t seed, Timeline& timeline) const {
    const std::size_t n = timeline.samples().size();
    // At most a quarter of the clip, so a 0.2 s loop blends over 0.05 s.
    const double overlap = std::min(0.1, clipLength_ / 4.0);
    const std::size_t xn = Samples(overlap, rate_);
    // The extra sample keeps the gate open past the last sample used, so the release does not
    // start inside the loop.
    std::vector<float> s = Sound(layer, static_cast<double>(n + xn) / rate_ + 1.0 / rate_, 1.0, 0.0, seed);
    s.resize(n + xn, 0.0f);
    for (std::size_t i = 0; i < xn; ++i) {
        // The squared weights sum to 1, which keeps the power steady for unrelated signals such as
        // noise. At i = 0 only s[n] is heard, the sample that follows s[n - 1] at the loop's end.
        const double w = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(xn);
        s[i] = static_cast<float>(s[i] * std::sin(w) + s[n + i] * std::cos(w));
    }
    s.resize(n);
    timeline.Add(0, s);
}

// The envelope comes after the filters, so it also closes their ringing. clipTranspose_ is added
// here, once for whichever route called.
std::vector<float> LayerRenderer::Sound(const Layer& layer, double gate, double pitchFactor, double transpose,
                                        std::uint64_t seed) const {
    const double total = gate + layer.env.release;
    std::vector<float> s =
        Source(layer, gate, total, pitchFactor, clipTranspose_ + layer.transpose + transpose, seed);
    Filter(layer, gate, s);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] *= static_cast<float>(layer.gain * EnvelopeAt(layer.env, static_cast<double>(i) / rate_, gate));
    }
    return s;
}

std::vector<float> LayerRenderer::Source(const Layer& layer, double gate, double total, double pitchFactor,
                                         double transpose, std::uint64_t seed) const {
    const std::size_t n = Samples(total, rate_);
    std::vector<float> s(n, 0.0f);
    if (const auto* tone = std::get_if<ToneParams>(&layer.params)) {
        Oscillator osc(tone->wave, tone->duty, rate_);
        Oscillator mod(Wave::Sine, 0.5, rate_);
        const double shift = std::pow(2.0, transpose / 12.0) * pitchFactor;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate_;
            const double vib =
                tone->vibrato.depth * std::sin(2.0 * std::numbers::pi * tone->vibrato.rate * t);
            const double f = tone->freq.AtLog(std::min(t / gate, 1.0)) * shift * std::pow(2.0, vib / 12.0);
            double pm = 0;
            if (tone->fm.index > 0) {
                // The modulator runs at a fixed ratio to the pitch, so the timbre holds across
                // notes. After decay seconds the index is down to about 37%; a decay of 0 keeps it
                // constant.
                const double index =
                    tone->fm.index * (tone->fm.decay > 0 ? std::exp(-t / tone->fm.decay) : 1.0);
                pm = index * mod.Next(f * tone->fm.ratio) / (2.0 * std::numbers::pi);
            }
            s[i] = osc.Next(f, pm);
        }
    } else if (const auto* noise = std::get_if<NoiseParams>(&layer.params)) {
        NoiseSource src(noise->color, seed);
        for (float& v : s) v = src.Next();
    } else if (const auto* voice = std::get_if<VoiceParams>(&layer.params)) {
        std::vector<float> v = VoiceSynth(*voice, rate_, seed).Render(gate, pitchFactor, transpose);
        // The voice may come back longer or shorter than n: extra samples are dropped and a
        // shortfall stays silent.
        std::copy_n(v.begin(), std::min(v.size(), n), s.begin());
    }
    return s;
}

void LayerRenderer::Filter(const Layer& layer, double gate, std::vector<float>& s) const {
    const Filters& f = layer.filters;
    if (f.highpass) {
        OnePole hp(rate_);
        Sweep(
            *f.highpass, gate, rate_, s, [&](double hz) { hp.SetCutoff(hz); },
            [&](float x) { return hp.Highpass(x); });
    }
    if (f.lowpass) {
        OnePole lp(rate_);
        Sweep(
            *f.lowpass, gate, rate_, s, [&](double hz) { lp.SetCutoff(hz); },
            [&](float x) { return lp.Lowpass(x); });
    }
    if (f.bandpass) {
        Bandpass bp(rate_);
        const double q = f.bandQ;
        Sweep(
            *f.bandpass, gate, rate_, s, [&](double hz) { bp.Set(hz, q); },
            [&](float x) { return bp.Process(x); });
    }
}

}  // namespace dino::soundgen
