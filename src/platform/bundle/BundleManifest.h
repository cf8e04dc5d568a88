#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dino {

enum class BundleKind { Template, Scene };

// One asset of a bundle. `path` is its resource path (what other assets of the bundle refer to it
// by); `name` its short name (the last part of the path, or the scene's name), which LoadAsset also
// accepts; `file` the file inside the archive.
struct BundleEntry {
    std::string type;  // an AssetLoaders type, or "Scene"
    std::string path;
    std::string name;
    std::string file;
};

// "manifest.json" of a bundle:
//   { "format": "dino-bundle", "formatVersion": 1, "name": "player_jumpdown_load",
//     "kind": "template", "main": "Prefabs/player_jumpdown_load",
//     "entries": [ { "type": "Template", "path": "Prefabs/player_jumpdown_load",
//                    "name": "player_jumpdown_load", "file": "Prefabs/player_jumpdown_load.prefab.json" } ] }
// `main` is the path of the main asset: a template, or the scene of a scene bundle.
struct BundleManifest {
    static constexpr const char* kFileName = "manifest.json";
    static constexpr const char* kFormat = "dino-bundle";
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kSceneType = "Scene";

    int formatVersion = kFormatVersion;
    std::string name;
    BundleKind kind = BundleKind::Template;
    std::string main;
    std::vector<BundleEntry> entries;

    // The entry of `main` with the main type of the kind (Template, or Scene).
    const BundleEntry* mainEntry() const;
    const char* mainType() const { return kind == BundleKind::Scene ? kSceneType : "Template"; }

    // Checks the format, the version and every field; false with `error` saying which check failed.
    // Whether the listed files exist is the reader's check, not this one.
    static bool Parse(std::string_view text, BundleManifest& out, std::string& error);
    std::string ToJson() const;
};

std::string_view BundleKindName(BundleKind kind);

}  // namespace dino
