/*
 * Checks one clip's JSON and turns it into a ClipRecipe, reporting problems through the cursor's
 * Fail. Parse settles the length early, because the loop check and the layers' starts are measured
 * against it, and reads the tempo before that, since beats need it. Layers go to LayerParser and
 * effects to ParseEffect, and both lists keep the order of the document.
 */
#include "ClipParser.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "LayerParser.h"

namespace dino::soundgen {

namespace {

// FNV-1a: the default seed comes from the clip's name, so sibling clips that share a base still differ.
std::uint64_t NameSeed(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A loop needs room for the cross-fade that hides its seam.
constexpr double kMinLoopLength = 0.5;

}  // namespace

ClipRecipe ClipParser::Parse(const std::string& name, const JsonCursor& j) {
    j.ExpectObject({"usedBy", "length", "beats", "tempo", "loop", "rate", "seed", "transpose", "peak",
                    "layers", "effects", "base", "abstract"});
    ClipRecipe clip;
    clip.name = name;
    if (auto used = j.Find("usedBy")) {
        for (const JsonCursor& u : used->Elements()) clip.usedBy.push_back(u.String());
    }
    clip.abstract = j.Boolean("abstract", false);
    // Stays empty when the field is absent; LayerParser is given it as well.
    std::optional<double> tempo;
    if (j.Has("tempo")) tempo = j.At("tempo").Number(20, 1000);
    // Equal answers mean that both fields are there or that neither is.
    if (j.Has("length") == j.Has("beats"))
        j.Fail("a clip needs exactly one of \"length\" (seconds) and \"beats\"");
    if (j.Has("length")) {
        clip.length = j.At("length").Number(0.01, 120);
    } else {
        if (!tempo) j.Fail("missing field \"tempo\": \"beats\" counts beats of the clip's tempo");
        // 8 beats at tempo 120 last 8 * 60 / 120 = 4 s. The two ranges alone would let through 512
        // beats at tempo 20, which is 1536 s, so the limit is checked on the result.
        clip.length = j.At("beats").Number(0.25, 512) * 60.0 / *tempo;
        if (clip.length > 120) j.At("beats").Fail("the clip would be longer than 120 s");
    }
    clip.loop = j.Boolean("loop", false);
    if (clip.loop && clip.length < kMinLoopLength) j.Fail("a loop must be at least 0.5 s long");
    clip.rate = j.Integer("rate", 8000, 48000, 22050);
    clip.seed = j.Has("seed") ? static_cast<std::uint64_t>(j.At("seed").Integer(0, 1 << 30)) : NameSeed(name);
    clip.transpose = j.Number("transpose", -48, 48, 0);
    // The recipe's own initial value serves as the default here.
    clip.peak = j.Number("peak", 0.01, 1, clip.peak);
    clip.rms = j.Number("rms", 0.01, 1, clip.rms);

    const LayerParser layers(tempo);
    const auto list = j.At("layers").Elements();
    if (list.empty()) j.At("layers").Fail("a clip needs at least one layer");
    for (const JsonCursor& l : list) {
        Layer layer = layers.Parse(l);
        // A start equal to the length fails too, as no part of the layer would fall inside the
        // clip.
        if (layer.start >= clip.length) l.Fail("the layer starts after the clip ends");
        clip.layers.push_back(std::move(layer));
    }
    if (auto fx = j.Find("effects")) {
        for (const JsonCursor& e : fx->Elements()) clip.effects.push_back(ParseEffect(e));
    }
    return clip;
}

// Reads the type first because it decides which other fields are expected.
Effect ClipParser::ParseEffect(const JsonCursor& j) {
    j.RequireObject();
    const std::string type = j.At("type").String();
    if (type == "lowpass" || type == "highpass") {
        j.ExpectObject({"type", "cutoff", "order"});
        const double cutoff = j.At("cutoff").Number(10, 20000);
        const int order = j.Integer("order", 1, 4, 1);
        if (type == "lowpass") return LowpassFx{cutoff, order};
        return HighpassFx{cutoff, order};
    }
    if (type == "echo") {
        j.ExpectObject({"type", "delay", "feedback", "mix"});
        // Feedback stays below 1 so that the repeats die away.
        return EchoFx{j.At("delay").Number(0.005, 2), j.Number("feedback", 0, 0.95, 0.3),
                      j.Number("mix", 0, 1, 0.3)};
    }
    if (type == "reverb") {
        j.ExpectObject({"type", "size", "damping", "mix"});
        return ReverbFx{j.Number("size", 0, 1, 0.5), j.Number("damping", 0, 1, 0.5),
                        j.Number("mix", 0, 1, 0.2)};
    }
    if (type == "saturate") {
        j.ExpectObject({"type", "amount"});
        return SaturateFx{j.Number("amount", 0.1, 20, 1)};
    }
    // Fail must not return here, since no Effect follows it.
    j.At("type").Fail("unknown effect \"" + type +
                      "\" (expected lowpass, highpass, echo, reverb or saturate)");
}

}  // namespace dino::soundgen
