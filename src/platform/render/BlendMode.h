#pragma once

namespace dino {

// How drawn pixels combine with what is already on screen.
enum class BlendMode {
    Alpha,     // src * a + dst * (1 - a): the unlit transparent look of every sprite
    Additive,  // src * a + dst: glows, sparks, bubbles' highlights
    Multiply,  // src * dst: shadows and tints over the scene
    Opaque,    // src: alpha ignored
};

}  // namespace dino
