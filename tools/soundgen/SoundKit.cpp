/*
 * Builds a folder of audio files from recipes, rendering a clip only when its hash has changed or
 * its file is gone. Build reads and checks the recipes before it touches the output folder, then
 * lists the outdated clips as jobs, which RenderAll encodes in parallel into temporary files. Only
 * when all jobs succeed are those files renamed into place, old outputs removed and the state
 * saved, so a failed render leaves the earlier clips as they were.
 */
#include "SoundKit.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <set>
#include <thread>

#include "BuildState.h"
#include "ClipRenderer.h"
#include "RecipeReader.h"
#include "RequiredNames.h"

namespace dino::soundgen {

namespace fs = std::filesystem;

namespace {

// One outdated clip. A single worker sets its error, which is read only after the threads have
// joined, so no lock is needed.
struct Job {
    const ClipRecipe* clip;
    std::string file;  // name in the output folder
    std::string hash;
    fs::path tmp;
    std::exception_ptr error;
};

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Each worker takes the next clip; results do not depend on which thread rendered what.
void RenderAll(std::vector<Job>& jobs, AudioFormat format, unsigned threads) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& job = jobs[i];
            try {
                const std::vector<float> samples = ClipRenderer::Render(*job.clip);
                WriteFile(job.tmp, AudioEncoder::Encode(format, samples, job.clip->rate));
            } catch (...) {
                // An exception leaving a thread function would end the process, so it is carried
                // back to Build.
                job.error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: with threads = 4, three are spawned.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

// Temporary files of a run that was killed half-way: never worth keeping.
void RemoveLeftovers(const fs::path& folder) {
    // Paths are gathered first because deleting entries during the iteration may change what it
    // returns.
    std::vector<fs::path> stale;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 5 && name[0] == '.' && name.ends_with(".tmp")) stale.push_back(e.path());
    }
    for (const auto& p : stale) fs::remove(p);
}

void Touch(const fs::path& stamp, const KitReport& report) {
    if (stamp.has_parent_path()) fs::create_directories(stamp.parent_path());
    std::ofstream out(stamp, std::ios::trunc);
    out << report.clips << " clips\n";
    if (!out) throw std::runtime_error("cannot write " + stamp.string());
}

}  // namespace

KitReport SoundKit::Build(const KitOptions& options) {
    RecipeReader reader;
    for (const auto& file : options.recipes) reader.AddFile(file);
    const std::vector<ClipRecipe> clips = reader.Clips();
    if (options.required) RequiredNames::Check(*options.required, clips);

    fs::create_directories(options.outDir);
    RemoveLeftovers(options.outDir);
    BuildState state = BuildState::Load(options.outDir);
    const std::string ext = AudioEncoder::Extension(options.format);

    KitReport report;
    report.clips = static_cast<std::size_t>(
        std::count_if(clips.begin(), clips.end(), [](const ClipRecipe& c) { return !c.abstract; }));
    std::vector<Job> jobs;
    std::set<std::string> wanted;
    for (const ClipRecipe& clip : clips) {
        if (clip.abstract) continue;
        const std::string file = clip.name + ext;
        // A new tool id, format or digest changes the hash and so forces a new render.
        const std::string hash = BuildState::Hash(options.toolId + "\n" + ext + "\n" + clip.digest);
        wanted.insert(file);
        auto it = state.files().find(file);
        if (it != state.files().end() && it->second == hash && fs::exists(options.outDir / file)) continue;
        // The job points into clips, which must stay unchanged until rendering ends. The leading
        // dot and ".tmp" are what RemoveLeftovers looks for.
        jobs.push_back(Job{&clip, file, hash, options.outDir / ("." + file + ".tmp"), nullptr});
    }

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    RenderAll(jobs, options.format, options.jobs ? options.jobs : cores);
    for (Job& job : jobs) {
        if (!job.error) continue;
        for (const Job& j : jobs) fs::remove(j.tmp);
        std::rethrow_exception(job.error);  // the first clip in name order that failed
    }

    for (Job& job : jobs) {
        fs::rename(job.tmp, options.outDir / job.file);
        state.files()[job.file] = job.hash;
    }
    report.rendered = jobs.size();
    // Goes through the recorded files only, so anything else in the folder is left alone.
    for (auto it = state.files().begin(); it != state.files().end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        fs::remove(options.outDir / it->first);  // a clip whose recipe was deleted or renamed
        it = state.files().erase(it);
        ++report.removed;
    }
    state.Save(options.outDir);
    if (options.stamp) Touch(*options.stamp, report);
    return report;
}

}  // namespace dino::soundgen
