#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/ZipArchive.h"

namespace dino {

struct BundlePackOptions {
    std::filesystem::path resources;  // the resources folder the assets come from
    std::string templatePath;         // a template bundle: the template's resource path ("Prefabs/egg")
    std::filesystem::path sceneFile;  // or a scene bundle: the scene file ("Scenes/level1.scene.json")
    std::string bundleName;           // default: the template's or the scene's name
    // The resources packaged with the game. An asset they hold byte for byte is left out of the
    // bundle (and so is what only it refers to): the loaders find it there, as every reference a
    // bundle does not hold falls back to the packaged resources. The main asset always goes in.
    // Empty: the bundle is self-contained.
    std::filesystem::path packaged;
};

// Builds asset bundles from the resources: the main asset plus everything it refers to, found by
// walking its JSON (every string that names a resource file of a registered asset type), and the
// JSON of what that finds, recursively: nested templates, sprites and their textures, controllers and
// their clips. Files are copied unchanged, so a bundle holds the same content as the resources;
// with `packaged`, only what the packaged resources lack.
class BundlePacker {
  public:
    // Errors are one line naming the file and what is wrong.
    static bool Collect(const BundlePackOptions& options, BundleManifest& manifest,
                        std::vector<ZipArchive::Entry>& files, std::string& error);
    static bool Build(const BundlePackOptions& options, std::vector<uint8_t>& bytes, std::string& error,
                      BundleManifest* manifest = nullptr);
    // Writes "<outDir>/<name>.dinobnd" through a temporary file and a rename, so a reader never sees
    // half a bundle. `written` (if given) receives the file's path.
    static bool Write(const BundlePackOptions& options, const std::filesystem::path& outDir,
                      std::string& error, std::filesystem::path* written = nullptr,
                      BundleManifest* manifest = nullptr);
};

}  // namespace dino
