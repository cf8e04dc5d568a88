#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace dino {

class Texture;

// One thing the GUI pass draws, in GUI pixels (origin top-left, y down; a Rect's x, y is its
// top-left corner), already moved by the scroll views it was issued in.
struct GuiCommand {
    enum class Kind { Texture, Text };

    Kind kind = Kind::Texture;
    Rect rect;
    Rect clip;  // only the part inside shows: the screen, or the scroll views around the command
    Color color;
    int depth = 0;                     // larger depths are drawn first, under smaller ones
    std::shared_ptr<Texture> texture;  // Texture: the picture stretched over rect
    std::string text;                  // Text: one line in one colour, no markup
    std::string fontFamily;
    int fontSize = 0;
};

}  // namespace dino
