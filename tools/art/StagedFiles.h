#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace dino::art {

// All-or-nothing output. Every file is first written into a staging folder beside the output
// folder (same file system, so the final step is a rename); Commit() moves them all into place.
// Destroyed without a commit, it removes the staging folder and the output folder is as it was:
// a failed build leaves no half-written or half-updated textures behind.
class StagedFiles {
  public:
    explicit StagedFiles(std::filesystem::path outputDir);
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // A fresh path to write the file that will become outputDir/relative. Thread-safe.
    std::filesystem::path Stage(const std::string& relative);
    // Throws ArtError naming the file that could not be moved into place.
    void Commit();
    size_t size() const { return m_Files.size(); }

  private:
    std::filesystem::path m_OutputDir;
    std::filesystem::path m_StagingDir;
    std::vector<std::string> m_Files;
    std::vector<std::filesystem::path> m_MadeParents;  // folders made for the staging folder, deepest last
    std::mutex m_Mutex;
    bool m_Created = false;
    bool m_Committed = false;
};

}  // namespace dino::art
