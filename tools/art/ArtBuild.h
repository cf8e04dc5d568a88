#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dino::art {

class ArtCatalog;
class StagedFiles;
struct ArtAtlas;
struct ArtPiece;

struct ArtBuildOptions {
    std::filesystem::path artFolder;     // assets/art
    std::filesystem::path outputFolder;  // <build>/Resources/Textures
    bool force = false;                  // rebuild everything, stale or not
    // Outputs older than this are stale too, so a changed rasterizer redraws everything.
    std::optional<std::filesystem::file_time_type> toolTime;
    unsigned threads = 0;  // 0: one per core
};

struct ArtBuildReport {
    size_t sprites = 0, spritesBuilt = 0;
    size_t atlases = 0, atlasesBuilt = 0;
    size_t removed = 0;  // outputs of drawings that no longer exist
};

// One run of the art build: rasterizes every stale drawing and atlas of the art folder into the
// output folder. Stale means an output is missing or not newer than one of its sources (for an
// atlas also its folder, which changes when a piece is added, removed or renamed). Everything is
// staged first: one broken drawing fails the run with one line naming it, and nothing changes in
// the output folder. A list of what was written (.dino-art-outputs) lets a later run delete the
// textures of drawings that were removed.
class ArtBuild {
  public:
    explicit ArtBuild(ArtBuildOptions options);
    ~ArtBuild();
    // Throws ArtError.
    ArtBuildReport Run();

    static constexpr const char* kOutputList = ".dino-art-outputs";
    static constexpr int kAtlasPadding = 2;

  private:
    struct Job {
        const ArtPiece* sprite = nullptr;
        const ArtAtlas* atlas = nullptr;
        std::vector<std::string> outputs;
        std::vector<std::filesystem::path> inputs;
    };

    void Plan(const ArtCatalog& catalog);
    bool IsStale(const Job& job) const;
    void RunJobs(const std::vector<const Job*>& jobs, StagedFiles& staged) const;
    static void BuildSprite(const ArtPiece& piece, StagedFiles& staged);
    static void BuildAtlas(const ArtAtlas& atlas, StagedFiles& staged);
    void UpdateOutputList(StagedFiles& staged, std::vector<std::string>& gone) const;

    ArtBuildOptions m_Options;
    std::vector<Job> m_Jobs;
};

}  // namespace dino::art
