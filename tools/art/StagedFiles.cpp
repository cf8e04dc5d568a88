/*
 * Hands out numbered temporary paths and later renames those files to their final places. The
 * position in m_Files links the two steps: Stage names a file after the list's size, and Commit
 * rebuilds that name from the index. Writers must have finished their files before Commit runs.
 */
#include "art/StagedFiles.h"

#include <unistd.h>

#include "art/ArtError.h"

namespace fs = std::filesystem;

namespace dino::art {

StagedFiles::StagedFiles(fs::path outputDir) : m_OutputDir(std::move(outputDir)) {
    fs::path dir = m_OutputDir.lexically_normal();
    // "out/" has an empty file name; without this step the staging folder would land inside the
    // output folder, not beside it.
    if (!dir.has_filename()) dir = dir.parent_path();
    m_StagingDir = dir;
    m_StagingDir += ".staging-" + std::to_string(::getpid());
}

StagedFiles::~StagedFiles() {
    std::error_code ignored;
    if (m_Created) fs::remove_all(m_StagingDir, ignored);
    if (m_Committed) return;
    // Folders this run made only to hold the staging folder go too (fs::remove keeps a non-empty one).
    for (auto it = m_MadeParents.rbegin(); it != m_MadeParents.rend(); ++it) fs::remove(*it, ignored);
}

fs::path StagedFiles::Stage(const std::string& relative) {
    std::lock_guard lock(m_Mutex);
    std::error_code ec;
    if (!m_Created) {
        // An earlier process with the same id may have left files here.
        fs::remove_all(m_StagingDir, ec);
        // Missing parents must be noted before they are created, as afterwards they look like any
        // other folder.
        for (fs::path p = m_StagingDir.parent_path(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
            m_MadeParents.insert(m_MadeParents.begin(), p);
        }
        m_Created = true;
    }
    // Flat names inside the staging folder: no sub-folders to create or clean up.
    fs::path staged = m_StagingDir / std::to_string(m_Files.size());
    // "dino/body.png" is staged as "0.png"; Commit must derive the same name.
    staged += fs::path(relative).extension();
    fs::create_directories(m_StagingDir, ec);
    if (ec) throw ArtError(m_StagingDir.string() + ": cannot be created: " + ec.message());
    m_Files.push_back(relative);
    return staged;
}

void StagedFiles::Commit() {
    std::lock_guard lock(m_Mutex);
    for (size_t i = 0; i < m_Files.size(); ++i) {
        fs::path from = m_StagingDir / std::to_string(i);
        from += fs::path(m_Files[i]).extension();
        fs::path to = m_OutputDir / m_Files[i];
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        if (!ec) fs::rename(from, to, ec);
        if (ec) throw ArtError(to.string() + ": cannot be written: " + ec.message());
    }
    m_Files.clear();
    m_Committed = true;
}

}  // namespace dino::art
