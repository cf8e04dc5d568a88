#pragma once
#include <string>
#include <utility>
#include <vector>

#include "art/AtlasPacker.h"
#include "art/SvgSource.h"

namespace dino::art {

// The metadata files the engine reads beside each texture. Texture paths are resource paths
// without extension ("Textures/dino/body"); rectangles are pixels [x, y, w, h] from the top left;
// the pivot is in fractions of the sprite, y up.
class ArtJson {
  public:
    static constexpr int kPixelsPerUnit = 100;

    static std::string Sprite(const std::string& name, int width, int height, const Pivot& pivot);
    static std::string Atlas(const std::string& name,
                             const std::vector<std::pair<std::string, PackRect>>& sprites);
};

}  // namespace dino::art
