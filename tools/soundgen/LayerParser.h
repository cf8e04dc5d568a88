#pragma once

#include <optional>

#include "JsonCursor.h"
#include "Recipe.h"

namespace dino::soundgen {

// Turns the JSON of one layer into a Layer, failing at the first bad value with its path.
class LayerParser {
  public:
    explicit LayerParser(std::optional<double> clipTempo) : clipTempo_(clipTempo) {}

    Layer Parse(const JsonCursor& j) const;

    // A number, or [[time fraction, value], ...] with times ascending in [0, 1].
    static Contour ParseContour(const JsonCursor& j, double lo, double hi);
    static Envelope ParseEnvelope(const JsonCursor& j);

  private:
    Layer ParseAny(const JsonCursor& j, bool instrument) const;
    static void ParseCommon(const JsonCursor& j, Layer& layer, bool instrument);
    static ToneParams ParseTone(const JsonCursor& j);
    static NoiseParams ParseNoise(const JsonCursor& j);
    static VoiceParams ParseVoice(const JsonCursor& j);
    NotesParams ParseNotes(const JsonCursor& j) const;

    std::optional<double> clipTempo_;
};

}  // namespace dino::soundgen
