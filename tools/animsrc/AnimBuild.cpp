/*
 * Turns choreography sources into controller and clip files. Run reads each source, has Build
 * produce its outputs in memory, then writes those whose text differs from the file on disk. A
 * SourceError ends only the source it came from; the others still run.
 */
#include "animsrc/AnimBuild.h"

#include <fstream>
#include <map>
#include <sstream>

#include "animsrc/ChoreographyReader.h"
#include "animsrc/ClipWriter.h"
#include "animsrc/SourceError.h"
#include "animsrc/StateBaker.h"

namespace dino::animsrc {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string() + ": cannot read");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// True when the file was (re)written.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    // The error code keeps these file calls from throwing. A folder that cannot be made shows up
    // below as a failed write.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        if (s.str() == text) return false;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw SourceError(file.string() + ": cannot write");
    return true;
}

}  // namespace

// The controller comes first, then one clip per state. Nothing is written here, so a source that
// fails to read or bake leaves its files on disk untouched.
std::vector<std::pair<std::string, std::string>> AnimBuild::Build(const std::filesystem::path& resources,
                                                                  const std::string& text,
                                                                  const std::string& file) {
    const Choreography c = ChoreographyReader(resources).Read(text, file);
    const std::string source = std::filesystem::path(file).filename().string();
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back(c.controller + ".controller.json", ClipWriter::Controller(c, source));
    for (const State& s : c.states)
        out.emplace_back(s.clip + ".anim.json", ClipWriter::Clip(StateBaker::Bake(c, s), source));
    return out;
}

AnimBuild::Report AnimBuild::Run(const Options& options) {
    Report r;
    std::map<std::string, std::string> writers;  // output -> the source that writes it
    for (const auto& src : options.sources) {
        try {
            for (auto& [name, text] : Build(options.resources, ReadText(src), src.string())) {
                // emplace keeps the first writer of a name, so a second one is caught before it
                // overwrites the file. Two states of one source that share a clip clash in the
                // same way.
                auto [it, fresh] = writers.emplace(name, src.string());
                if (!fresh)
                    throw SourceError(src.string() + ": writes " + name + ", which " + it->second +
                                      " writes too");
                ++r.files;
                if (WriteIfChanged(options.out / name, text)) ++r.written;
            }
        } catch (const SourceError& e) {
            r.errors.push_back(e.what());
        }
    }
    return r;
}

}  // namespace dino::animsrc
