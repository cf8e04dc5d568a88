// dino-art: rasterizes the game's vector art into textures and sprite/atlas metadata.
//   dino-art <art-folder> <textures-folder> [--force]
// Prints one summary line; on a problem prints one line naming the file and exits with 1.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtBuild.h"
#include "art/ArtError.h"

namespace fs = std::filesystem;

namespace {

// The rasterizer is part of every output's recipe: a rebuilt tool redraws everything.
std::optional<fs::file_time_type> ToolTime() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::file_time_type t = fs::last_write_time(self, ec);
    if (ec) return std::nullopt;
    return t;
}

int Usage() {
    std::fprintf(stderr, "usage: dino-art <art-folder> <textures-folder> [--force]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    dino::art::ArtBuildOptions options;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force") == 0) {
            options.force = true;
        } else if (argv[i][0] == '-') {
            return Usage();
        } else {
            folders.emplace_back(argv[i]);
        }
    }
    if (folders.size() != 2) return Usage();
    options.artFolder = folders[0];
    options.outputFolder = folders[1];
    options.toolTime = ToolTime();

    // The SVG loader needs no video or audio; initialising nothing keeps the tool display-free.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "dino-art: SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        dino::art::ArtBuildReport r = dino::art::ArtBuild(options).Run();
        std::printf("dino-art: %zu of %zu sprites and %zu of %zu atlases rebuilt, %zu removed\n",
                    r.spritesBuilt, r.sprites, r.atlasesBuilt, r.atlases, r.removed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
