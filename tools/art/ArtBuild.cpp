/*
 * Brings the output folder in line with the drawings. The scanned catalog is turned into jobs, the
 * stale ones are drawn by a pool of threads into a staging area, and the list of outputs is staged
 * beside them. Only when all of that has succeeded are the files committed and the outputs of
 * vanished drawings deleted. An exception on the way therefore leaves before either step.
 */
#include "art/ArtBuild.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "art/ArtCatalog.h"
#include "art/ArtError.h"
#include "art/ArtJson.h"
#include "art/AtlasPacker.h"
#include "art/StagedFiles.h"
#include "art/SvgRasterizer.h"
#include "art/SvgSource.h"

namespace fs = std::filesystem;

namespace dino::art {

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, because buffered data may fail to reach the disk only at this
    // point.
    out.close();
    if (!out) throw ArtError(file.string() + ": cannot be written");
}

// A file that can't be opened yields no lines, so a first run starts from an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The list is ours, but it is a file on disk: never let a line of it delete outside the folder.
bool IsPlainRelative(const std::string& line) {
    fs::path p(line);
    if (p.is_absolute() || p.empty()) return false;
    // Every component is checked, so "a/../../b.png" is refused as well as "../b.png".
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".." || part == "."; });
}

}  // namespace

ArtBuild::ArtBuild(ArtBuildOptions options) : m_Options(std::move(options)) {}
ArtBuild::~ArtBuild() = default;

ArtBuildReport ArtBuild::Run() {
    // The jobs point into this local catalog, so m_Jobs may be used only until Run returns.
    ArtCatalog catalog = ArtCatalog::Scan(m_Options.artFolder);
    Plan(catalog);

    ArtBuildReport report;
    report.sprites = catalog.sprites.size();
    report.atlases = catalog.atlases.size();
    std::vector<const Job*> stale;
    for (const Job& job : m_Jobs) {
        if (!IsStale(job)) continue;
        stale.push_back(&job);
        ++(job.sprite ? report.spritesBuilt : report.atlasesBuilt);
    }

    StagedFiles staged(m_Options.outputFolder);
    RunJobs(stale, staged);
    std::vector<std::string> gone;
    UpdateOutputList(staged, gone);
    if (staged.size() > 0) staged.Commit();
    for (const std::string& old : gone) {
        // With an error code, a file that is already gone or can't be deleted doesn't fail the
        // run; it just isn't counted.
        std::error_code ec;
        if (fs::remove(m_Options.outputFolder / old, ec)) ++report.removed;
    }
    return report;
}

void ArtBuild::Plan(const ArtCatalog& catalog) {
    m_Jobs.clear();
    for (const ArtPiece& piece : catalog.sprites) {
        m_Jobs.push_back({&piece, nullptr, {piece.name + ".png", piece.name + ".sprite.json"}, {piece.file}});
    }
    for (const ArtAtlas& atlas : catalog.atlases) {
        Job job{nullptr, &atlas, {atlas.name + ".png", atlas.name + ".atlas.json"}, {atlas.folder}};
        for (const ArtPiece& piece : atlas.pieces) job.inputs.push_back(piece.file);
        m_Jobs.push_back(std::move(job));
    }
}

bool ArtBuild::IsStale(const Job& job) const {
    if (m_Options.force) return true;
    std::error_code ec;
    // The tool's own time is the starting point, so an output must be newer than it as well as
    // newer than the inputs.
    fs::file_time_type newestInput = m_Options.toolTime.value_or(fs::file_time_type::min());
    for (const fs::path& input : job.inputs) {
        fs::file_time_type t = fs::last_write_time(input, ec);
        // An input whose time can't be read counts as changed.
        if (ec) return true;
        newestInput = std::max(newestInput, t);
    }
    for (const std::string& output : job.outputs) {
        fs::file_time_type t = fs::last_write_time(m_Options.outputFolder / output, ec);
        // Equal times count as stale, since a source saved within the same clock tick as the
        // output can't be told from a later one.
        if (ec || t <= newestInput) return true;
    }
    return false;
}

// Runs the jobs on several threads that share `staged`, so its Stage method must allow concurrent
// calls.
void ArtBuild::RunJobs(const std::vector<const Job*>& jobs, StagedFiles& staged) const {
    unsigned threads =
        m_Options.threads ? m_Options.threads : std::max(1u, std::thread::hardware_concurrency());
    // With no jobs this becomes 0: no thread is started, and the worker call below finds nothing
    // to do.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    // One slot per job, sized up front, lets each worker write its error without a lock.
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // Jobs are taken in order and none is started after a failure, so every job before the
        // first failed one has run: the error reported is always the first in name order.
        for (size_t i; !failed && (i = next++) < jobs.size();) {
            try {
                if (jobs[i]->sprite) {
                    BuildSprite(*jobs[i]->sprite, staged);
                } else {
                    BuildAtlas(*jobs[i]->atlas, staged);
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would terminate the program, so its
                // text is kept and thrown again after the join.
                errors[i] = e.what();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    for (const std::string& error : errors) {
        if (!error.empty()) throw ArtError(error);
    }
}

void ArtBuild::BuildSprite(const ArtPiece& piece, StagedFiles& staged) {
    // The final `true` goes with the pivot being dereferenced below, so a loaded sprite must have
    // one.
    SvgSource svg = SvgSource::Load(piece.file, piece.file.string(), true);
    Surface pixels = SvgRasterizer::Rasterize(svg);
    pixels.SavePng(staged.Stage(piece.name + ".png"));
    WriteText(staged.Stage(piece.name + ".sprite.json"),
              ArtJson::Sprite(piece.name, svg.width(), svg.height(), *svg.pivot()));
}

void ArtBuild::BuildAtlas(const ArtAtlas& atlas, StagedFiles& staged) {
    std::vector<Surface> pieces;
    std::vector<PackRect> sizes;
    for (const ArtPiece& piece : atlas.pieces) {
        // Widgets place themselves by their own pivot, so an atlas piece needs none.
        pieces.push_back(SvgRasterizer::Rasterize(SvgSource::Load(piece.file, piece.file.string(), false)));
        sizes.push_back({0, 0, pieces.back().width(), pieces.back().height()});
    }
    PackResult packed = AtlasPacker::Pack(sizes, kAtlasPadding);
    Surface sheet = Surface::Create(packed.width, packed.height);
    std::vector<std::pair<std::string, PackRect>> names;
    // Pieces, sizes and packed rectangles are matched by index, so the packer has to return its
    // rectangles in input order.
    for (size_t i = 0; i < pieces.size(); ++i) {
        sheet.CopyIn(pieces[i], packed.rects[i].x, packed.rects[i].y);
        names.emplace_back(atlas.pieces[i].name, packed.rects[i]);
    }
    sheet.SavePng(staged.Stage(atlas.name + ".png"));
    WriteText(staged.Stage(atlas.name + ".atlas.json"), ArtJson::Atlas(atlas.name, names));
}

void ArtBuild::UpdateOutputList(StagedFiles& staged, std::vector<std::string>& gone) const {
    std::set<std::string> now;
    // The set sorts the names and removes duplicates, which gives the list file a stable order.
    for (const Job& job : m_Jobs) now.insert(job.outputs.begin(), job.outputs.end());
    std::vector<std::string> before = ReadLines(m_Options.outputFolder / kOutputList);
    for (const std::string& old : before) {
        if (!now.count(old) && IsPlainRelative(old)) gone.push_back(old);
    }
    std::vector<std::string> list(now.begin(), now.end());
    // An unchanged list is not staged, so a run with nothing stale has nothing to commit. `gone`
    // is already filled by then, and any name in it makes the two lists differ.
    if (list == before) return;
    std::ostringstream text;
    for (const std::string& output : list) text << output << '\n';
    WriteText(staged.Stage(kOutputList), text.str());
}

}  // namespace dino::art
