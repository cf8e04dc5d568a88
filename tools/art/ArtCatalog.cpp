/*
 * Walks an art folder once and sorts each SVG, by its path, into a sprite of its own or a piece of
 * an atlas. Atlases are gathered in a map during the walk because a folder's files may arrive in
 * any order. Once the walk ends, the pieces are sorted, each atlas name is compared with the
 * sprite names, and the atlas moves into the catalog in map order, which is name order. A bad name
 * or layout throws, so the caller gets no partial catalog.
 */
#include "art/ArtCatalog.h"

#include <algorithm>
#include <map>
#include <set>

#include "art/ArtError.h"

namespace fs = std::filesystem;

namespace dino::art {

namespace {

bool IsResourceName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<std::string> Parts(const fs::path& relative) {
    std::vector<std::string> parts;
    for (const fs::path& p : relative) parts.push_back(p.string());
    return parts;
}

}  // namespace

ArtCatalog ArtCatalog::Scan(const fs::path& artFolder) {
    std::error_code ec;
    if (!fs::is_directory(artFolder, ec)) throw ArtError(artFolder.string() + ": is not a folder");
    ArtCatalog catalog;
    std::map<std::string, ArtAtlas> atlases;
    auto it = fs::recursive_directory_iterator(artFolder, ec);
    if (ec) throw ArtError(artFolder.string() + ": cannot be read: " + ec.message());
    for (const fs::directory_entry& entry : it) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        fs::path relative = entry.path().lexically_relative(artFolder);
        // Only the last extension goes: "a.b.svg" becomes "a.b", whose dot then fails the name
        // check.
        relative.replace_extension();
        std::vector<std::string> parts = Parts(relative);
        for (const std::string& part : parts) {
            if (!IsResourceName(part)) {
                throw ArtError(
                    entry.path().string() +
                    ": art names are lower case letters, digits and '_' only (they become resource paths)");
            }
        }
        // "ui/gate/close" has three parts and becomes piece "close" of atlas "ui/gate"; "ui/logo"
        // has two and stays a sprite.
        if (parts.size() >= 3 && parts[0] == "ui") {
            if (parts.size() > 3) {
                throw ArtError(entry.path().string() + ": an atlas folder ui/" + parts[1] +
                               " cannot have sub-folders");
            }
            ArtAtlas& atlas = atlases["ui/" + parts[1]];
            atlas.name = "ui/" + parts[1];
            atlas.folder = entry.path().parent_path();
            atlas.pieces.push_back({entry.path(), parts[2]});
        } else {
            catalog.sprites.push_back({entry.path(), relative.generic_string()});
        }
    }
    auto byName = [](const ArtPiece& a, const ArtPiece& b) { return a.name < b.name; };
    std::sort(catalog.sprites.begin(), catalog.sprites.end(), byName);
    for (auto& [name, atlas] : atlases) {
        std::sort(atlas.pieces.begin(), atlas.pieces.end(), byName);
        // A file ui/gate.svg beside a folder ui/gate/ would give a sprite and an atlas the same
        // resource path. The name is captured by copy of reference because C++17 lambdas cannot
        // capture a structured binding directly.
        auto clash = std::find_if(catalog.sprites.begin(), catalog.sprites.end(),
                                  [&name = name](const ArtPiece& s) { return s.name == name; });
        if (clash != catalog.sprites.end()) {
            throw ArtError(clash->file.string() + ": has the same name as the atlas folder " +
                           atlas.folder.string());
        }
        catalog.atlases.push_back(std::move(atlas));
    }
    return catalog;
}

}  // namespace dino::art
