#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "validator/CheckContext.h"

namespace dino::validate {

// The streaming folder against the resources: one bundle per template under Prefabs/ and one per
// scene the level loader streams, each holding what the game will ask it for.
class StreamingCheck {
  public:
    // Every template of Prefabs/ and every streamed scene of the build list has its bundle.
    static void Run(CheckContext& ctx);
    // Each of those bundles holds its template or scene file as the build has it now (in `resources`
    // or `scenes`): a bundle packed from another copy (before a build step rewrote the file) plays
    // something else than the packaged game.
    static void Packed(CheckContext& ctx, const std::filesystem::path& resources,
                       const std::filesystem::path& scenes);
    // The bundle MgrPrefab fetches for template `name` ("player_load") holds it.
    static void TemplateBundle(CheckContext& ctx, std::string_view name, const std::string& where);
    // The scene bundle of `scene` holds that scene.
    static void SceneBundle(CheckContext& ctx, std::string_view scene, const std::string& where);
    // Scenes that never come from a bundle: the first one (the engine starts it from the packaged
    // scenes) and the transit scene "Loading" (loaded by name while the level's bundle downloads).
    static bool Streamed(const ContentIndex& index, std::string_view scene);
};

}  // namespace dino::validate
