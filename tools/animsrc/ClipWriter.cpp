/*
 * Builds the engine's JSON text by string concatenation, which fixes the key order and the
 * one-line-per-curve layout. Clip and Controller both start from Header, print numbers with Number
 * and escape names with Quote. A key's text and an event's argKind and argText are pasted in as
 * they stand, so they must already be valid there.
 */
#include "animsrc/ClipWriter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace dino::animsrc {

namespace {

const char* Name(Interp i) {
    return i == Interp::Step ? "step" : i == Interp::Smooth ? "smooth" : "linear";
}

std::string Quote(const std::string& s) {
    return nlohmann::json(s).dump();
}

// The notice is a single line comment, so a line break in `source` would spill into the JSON.
std::string Header(const std::string& source) {
    return "// Built by dino-animsrc from " + source + "; edit that, not this.\n";
}

}  // namespace

// Rounds first, then strips zeros and a bare point: 0.25 goes "0.2500" to "0.25", and 10 goes
// "10.0000" to "10." to "10". The point stops the stripping before it reaches the zero of 10.
std::string ClipWriter::Number(double v) {
    double r = std::round(v * 10000) / 10000;
    if (r == 0) r = 0;  // no "-0"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string ClipWriter::Clip(const BakedClip& clip, const std::string& source) {
    std::string out = Header(source);
    out += "{\n  \"length\": " + Number(clip.length) + ",\n  \"loop\": " + (clip.loop ? "true" : "false");
    out += ",\n  \"curves\": [";
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        const BakedCurve& curve = clip.curves[c];
        // The most common way between keys is the curve's; the others are written on their keys.
        std::map<Interp, int> counts;
        // The last key is not counted, as no span leaves it.
        for (size_t k = 0; k + 1 < curve.keys.size(); ++k) ++counts[curve.keys[k].interp];
        // Needs at least one key. On a tie the first key's kind stays, since another must be
        // strictly more frequent to replace it.
        Interp common = curve.keys.front().interp;
        for (auto [i, n] : counts)
            if (n > counts[common]) common = i;
        out += std::string(c ? "," : "") + "\n    {\"path\": " + Quote(curve.path) +
               ", \"property\": " + Quote(curve.property) + ", \"interpolation\": \"" + Name(common) +
               "\", \"keys\": [";
        for (size_t k = 0; k < curve.keys.size(); ++k) {
            const BakedKey& key = curve.keys[k];
            // A non-empty text takes the place of the number.
            out += std::string(k ? ", " : "") + "[" + Number(key.time) + ", " +
                   (key.text.empty() ? Number(key.value) : key.text);
            if (k + 1 < curve.keys.size() && key.interp != common)
                out += std::string(", \"") + Name(key.interp) + "\"";
            out += "]";
        }
        out += "]}";
    }
    out += "\n  ],\n  \"events\": [";
    for (size_t e = 0; e < clip.events.size(); ++e) {
        const BakedEvent& ev = clip.events[e];
        out += std::string(e ? "," : "") + "\n    {\"time\": " + Number(ev.time) +
               ", \"method\": " + Quote(ev.method);
        // argText must be set whenever argKind is.
        if (ev.argKind) out += ", \"" + *ev.argKind + "\": " + *ev.argText;
        out += "}";
    }
    out += "\n  ]\n}\n";
    return out;
}

std::string ClipWriter::Controller(const Choreography& c, const std::string& source) {
    std::string out = Header(source) + "{\n";
    // Optional fields are left out when unset rather than written as null.
    if (c.defaultState) out += "  \"default\": " + Quote(*c.defaultState) + ",\n";
    out += "  \"states\": {";
    for (size_t i = 0; i < c.states.size(); ++i) {
        const State& s = c.states[i];
        out += std::string(i ? "," : "") + "\n    " + Quote(s.name) + ": {\"clip\": " + Quote(s.clip) +
               ", \"loop\": " + (s.loop ? "true" : "false");
        if (s.speed) out += ", \"speed\": " + Number(*s.speed);
        if (s.next) out += ", \"next\": " + Quote(*s.next);
        out += "}";
    }
    out += "\n  }\n}\n";
    return out;
}

}  // namespace dino::animsrc
