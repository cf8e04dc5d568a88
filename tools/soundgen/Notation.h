#pragma once

// The two tiny text notations of the recipes.
//
// Notes: tokens separated by spaces; "|" bar lines are ignored. A token is a pitch, a chord of
// pitches joined by "+", "r" (rest) or "x" (the instrument's own pitch), optionally followed by
// ":beats" (a decimal or a fraction such as 1/3). A length carries on to the next tokens until a new
// one is given; the first default is one beat. Pitches are a letter A-G, an optional # or b, and an
// octave 0-8 (A4 = 440 Hz).   Example: "C5:0.5 E5 G5 | C6:2 r:1 E5+G5+C6:1"
//
// Syllables: tokens separated by spaces, each an optional onset letter (h breath; b d g k p plosive;
// m n nasal; w from "u"; y from "i"; l r liquid) and a vowel (a e i o u, or m for a closed-mouth hum),
// optionally followed by ":weight" (relative length).   Example: "ha hi:0.5 hi:0.5 mm:2"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

class NotationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<Note> ParseNotes(std::string_view text);
std::vector<Syllable> ParseSyllables(std::string_view text);

// Total length of a note list, in beats.
double NotesLength(const std::vector<Note>& notes);

}  // namespace dino::soundgen
