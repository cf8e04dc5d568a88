/*
 * Builds Layer values from recipe JSON, checking kinds, names and ranges before the renderer uses
 * them. Parse enters ParseAny, which picks the parser for the layer's type and then runs
 * ParseCommon for the shared fields. A notes layer calls back into ParseAny for its instrument,
 * with a flag that rules out another notes layer, so nesting stops at one level. Errors in note or
 * syllable text arrive as NotationError and are raised again through the cursor, which adds file
 * and path. The only state is the clip tempo, used when a notes layer sets none.
 */
#include "LayerParser.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Notation.h"

namespace dino::soundgen {

namespace {

// These bounds apply to filter cutoffs and to a tone's "freq"; a pitch given as "note" is limited
// by its octave digit instead.
constexpr double kMinHz = 10.0;
constexpr double kMaxHz = 20000.0;
constexpr double kMaxSeconds = 120.0;

Filters ParseFilters(const JsonCursor& j) {
    Filters f;
    if (auto c = j.Find("lowpass")) f.lowpass = LayerParser::ParseContour(*c, kMinHz, kMaxHz);
    if (auto c = j.Find("highpass")) f.highpass = LayerParser::ParseContour(*c, kMinHz, kMaxHz);
    if (auto b = j.Find("bandpass")) {
        b->ExpectObject({"freq", "q"});
        f.bandpass = LayerParser::ParseContour(b->At("freq"), kMinHz, kMaxHz);
        f.bandQ = b->Number("q", 0.3, 50, 2.0);
    }
    return f;
}

Vibrato ParseVibrato(const JsonCursor& j) {
    j.ExpectObject({"rate", "depth"});
    return Vibrato{j.At("rate").Number(0, 40), j.At("depth").Number(0, 12)};
}

Repeat ParseRepeat(const JsonCursor& j) {
    j.ExpectObject({"every", "count", "jitter", "pitch", "gain", "scatter"});
    Repeat r;
    r.scatter = j.Boolean("scatter", false);
    r.every = j.Number("every", 0, kMaxSeconds, 0);
    r.count = j.Integer("count", 0, 5000, 0);
    r.jitter = j.Number("jitter", 0, 10, 0);
    r.pitch = j.Number("pitch", 0, 24, 0);
    r.gain = j.Number("gain", 0, 1, 0);
    // Scattered copies are placed at random up to the count, so without one there would be no
    // copies at all.
    if (r.scatter && r.count == 0) j.Fail("a scattered repeat needs \"count\"");
    // With count 0 a plain repeat advances by "every" until the clip ends, so a step of 0 would
    // never finish. The minimum also limits the density to 200 copies per second.
    if (!r.scatter && r.every < 0.005) {
        j.Fail("a repeat needs \"every\" of at least 0.005 s (or \"scatter\": true with a count)");
    }
    return r;
}

double PitchOfNote(const JsonCursor& j) {
    try {
        const auto notes = dino::soundgen::ParseNotes(j.String());
        // Refuses chords and the unpitched "x" as well as sequences; a length, as in "C5:2",
        // parses but has no effect.
        if (notes.size() != 1 || notes[0].midi.size() != 1) j.Fail("expected one pitch such as \"C5\"");
        // Equal temperament around MIDI 69 = 440 Hz: C5 is 72, so 440 * 2^(3/12) gives about
        // 523.25 Hz.
        return 440.0 * std::pow(2.0, (notes[0].midi[0] - 69) / 12.0);
    } catch (const NotationError& e) {
        j.Fail(e.what());
    }
}

}  // namespace

Contour LayerParser::ParseContour(const JsonCursor& j, double lo, double hi) {
    if (j.IsNumber()) return Contour::Constant(j.Number(lo, hi));
    if (!j.IsArray()) j.Fail("expected a number or a list of [time, value] points");
    Contour c;
    for (const JsonCursor& point : j.Elements()) {
        const auto pair = point.Elements();
        if (pair.size() != 2) point.Fail("a point is [time fraction, value]");
        const double t = pair[0].Number(0, 1);
        // Points are taken in the order written. Equal times pass, so [0.5, 200] may be followed
        // by [0.5, 400].
        if (!c.points.empty() && t < c.points.back().first) pair[0].Fail("point times must not go backwards");
        c.points.emplace_back(t, pair[1].Number(lo, hi));
    }
    // An empty list would leave OwnPitch and Sweep in the renderer reading a first point that does
    // not exist.
    if (c.points.empty()) j.Fail("a contour needs at least one point");
    return c;
}

Envelope LayerParser::ParseEnvelope(const JsonCursor& j) {
    j.ExpectObject({"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = j.Number("attack", 0, kMaxSeconds, e.attack);
    e.decay = j.Number("decay", 0, kMaxSeconds, e.decay);
    e.sustain = j.Number("sustain", 0, 1, e.sustain);
    e.release = j.Number("release", 0, kMaxSeconds, e.release);
    return e;
}

Layer LayerParser::Parse(const JsonCursor& j) const {
    return ParseAny(j, false);
}

Layer LayerParser::ParseAny(const JsonCursor& j, bool instrument) const {
    // Checked before "type" is read, since At on a non-object would complain about a missing field
    // instead.
    j.RequireObject();
    const std::string type = j.At("type").String();
    Layer layer;
    if (type == "tone") {
        j.ExpectObject({"type", "start", "dur", "gain", "transpose", "env", "lowpass", "highpass", "bandpass",
                        "repeat", "wave", "freq", "note", "duty", "vibrato", "fm"});
        layer.params = ParseTone(j);
    } else if (type == "noise") {
        j.ExpectObject({"type", "start", "dur", "gain", "transpose", "env", "lowpass", "highpass", "bandpass",
                        "repeat", "color"});
        layer.params = ParseNoise(j);
    } else if (type == "voice") {
        j.ExpectObject({"type", "start", "dur", "gain", "transpose", "env", "lowpass", "highpass", "bandpass",
                        "repeat", "syllables", "pitch", "bend", "jitter", "breath", "gap", "formant",
                        "vibrato"});
        layer.params = ParseVoice(j);
    } else if (type == "notes" && !instrument) {
        // A notes layer takes no "dur" or "env": lengths come from its notes and the envelope from
        // the instrument.
        j.ExpectObject({"type", "start", "gain", "transpose", "lowpass", "highpass", "bandpass", "repeat",
                        "notes", "tempo", "gate", "instrument"});
        layer.params = ParseNotes(j);
    } else {
        j.At("type").Fail("unknown layer type \"" + type + "\" (expected " +
                          (instrument ? "tone, noise or voice" : "tone, noise, voice or notes") + ")");
    }
    // Runs after params is set, because the check on repeats asks whether this is a notes layer.
    ParseCommon(j, layer, instrument);
    return layer;
}

void LayerParser::ParseCommon(const JsonCursor& j, Layer& layer, bool instrument) {
    if (instrument) {
        // These keys pass the field lists in ParseAny, which instruments share with ordinary
        // layers, so they are refused here with a clearer reason.
        for (const char* key : {"start", "dur", "repeat"}) {
            if (j.Has(key))
                j.At(key).Fail(std::string("an instrument takes its \"") + key + "\" from each note");
        }
    }
    layer.start = j.Number("start", 0, kMaxSeconds, 0);
    // There is no default: leaving dur unset lets the layer run to the end of the clip.
    if (j.Has("dur")) layer.dur = j.At("dur").Number(0.001, kMaxSeconds);
    layer.gain = j.Number("gain", 0, 10, 1);
    layer.transpose = j.Number("transpose", -48, 48, 0);
    if (auto e = j.Find("env")) layer.env = ParseEnvelope(*e);
    layer.filters = ParseFilters(j);
    if (auto r = j.Find("repeat")) layer.repeat = ParseRepeat(*r);
    // A copy without "dur" would last until the clip's end. Notes are exempt, as each note has its
    // own length.
    if (layer.repeat && !layer.dur && !std::holds_alternative<NotesParams>(layer.params)) {
        j.Fail("a repeated layer needs \"dur\", the length of each copy");
    }
}

ToneParams LayerParser::ParseTone(const JsonCursor& j) {
    ToneParams t;
    if (auto w = j.Find("wave")) {
        const std::string name = w->String();
        if (name == "sine") {
            t.wave = Wave::Sine;
        } else if (name == "square") {
            t.wave = Wave::Square;
        } else if (name == "triangle") {
            t.wave = Wave::Triangle;
        } else if (name == "saw") {
            t.wave = Wave::Saw;
        } else {
            w->Fail("unknown wave \"" + name +
                    "\" (expected sine, square, triangle or saw; noise is a layer type)");
        }
    }
    // Equal answers mean that both fields are there or neither is.
    if (j.Has("freq") == j.Has("note")) j.Fail("a tone needs exactly one of \"freq\" and \"note\"");
    t.freq = j.Has("freq") ? ParseContour(j.At("freq"), kMinHz, kMaxHz)
                           : Contour::Constant(PitchOfNote(j.At("note")));
    t.duty = j.Number("duty", 0.02, 0.98, 0.5);
    if (auto v = j.Find("vibrato")) t.vibrato = ParseVibrato(*v);
    if (auto f = j.Find("fm")) {
        f->ExpectObject({"ratio", "index", "decay"});
        t.fm = Fm{f->At("ratio").Number(0.01, 32), f->At("index").Number(0, 50),
                  f->Number("decay", 0, kMaxSeconds, 0)};
    }
    return t;
}

NoiseParams LayerParser::ParseNoise(const JsonCursor& j) {
    NoiseParams n;
    if (auto c = j.Find("color")) {
        const std::string name = c->String();
        if (name == "white") {
            n.color = NoiseColor::White;
        } else if (name == "pink") {
            n.color = NoiseColor::Pink;
        } else if (name == "brown") {
            n.color = NoiseColor::Brown;
        } else {
            c->Fail("unknown noise color \"" + name + "\" (expected white, pink or brown)");
        }
    }
    return n;
}

VoiceParams LayerParser::ParseVoice(const JsonCursor& j) {
    VoiceParams v;
    const JsonCursor syl = j.At("syllables");
    try {
        v.syllables = ParseSyllables(syl.String());
    } catch (const NotationError& e) {
        syl.Fail(e.what());
    }
    v.pitch = ParseContour(j.At("pitch"), 50, 2000);
    v.bend = j.Number("bend", -24, 24, 0);
    v.jitter = j.Number("jitter", 0, 12, 0);
    v.breath = j.Number("breath", 0, 1, v.breath);
    v.gap = j.Number("gap", 0, 0.8, v.gap);
    v.formantShift = j.Number("formant", 0.5, 2, 1);
    if (auto vib = j.Find("vibrato")) v.vibrato = ParseVibrato(*vib);
    return v;
}

NotesParams LayerParser::ParseNotes(const JsonCursor& j) const {
    NotesParams n;
    const JsonCursor text = j.At("notes");
    try {
        n.notes = dino::soundgen::ParseNotes(text.String());
    } catch (const NotationError& e) {
        text.Fail(e.what());
    }
    if (j.Has("tempo")) {
        // The layer's own tempo wins over the clip's.
        n.tempo = j.At("tempo").Number(20, 1000);
    } else if (clipTempo_) {
        n.tempo = *clipTempo_;
    } else {
        j.Fail("missing field \"tempo\" (neither this layer nor its clip sets one)");
    }
    // The share of a note's length for which it is held: above 1 a note runs into the next, below
    // 1 it is let go early.
    n.gate = j.Number("gate", 0.05, 4, n.gate);
    const JsonCursor inst = j.At("instrument");
    n.instrument = std::make_shared<const Layer>(ParseAny(inst, true));
    if (std::holds_alternative<NoiseParams>(n.instrument->params)) {
        // Noise has no pitch to scale from, and the renderer would divide by the 0 that OwnPitch
        // returns for it.
        for (const Note& note : n.notes) {
            if (!note.midi.empty()) text.Fail("a noise instrument has no pitch: write \"x\" for its hits");
        }
    }
    return n;
}

}  // namespace dino::soundgen
