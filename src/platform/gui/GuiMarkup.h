#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace dino {

// A stretch of label text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits label text at its colour tags: "<color=#RRGGBBAA>" or "<color=#RRGGBB>" up to the matching
// "</color>" (tags nest). Text outside any tag takes `base`. A tag that is malformed or has no
// partner is not markup: it shows as the text it is. Neighbouring runs of one colour are merged;
// empty text gives no runs.
std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base);

}  // namespace dino
