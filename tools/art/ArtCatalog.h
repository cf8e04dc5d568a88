#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace dino::art {

struct ArtPiece {
    std::filesystem::path file;  // the SVG
    std::string name;  // path below the art folder without ".svg": "dino/body"; in an atlas just "close"
};

struct ArtAtlas {
    std::string name;  // "ui/gate"
    std::filesystem::path folder;
    std::vector<ArtPiece> pieces;  // sorted by name
};

// What the art folder holds: every SVG is a sprite of its own, except those directly inside a
// folder ui/<atlas>/, which are packed into that atlas. Names become resource paths, so they are
// lower case letters, digits and '_' only; any other file (palette.json, STYLE.md) is not art.
class ArtCatalog {
  public:
    // Throws ArtError naming the offending file or folder.
    static ArtCatalog Scan(const std::filesystem::path& artFolder);

    std::vector<ArtPiece> sprites;  // sorted by name
    std::vector<ArtAtlas> atlases;  // sorted by name
};

}  // namespace dino::art
