// dino-soundgen: builds the game's sound clips from recipe files.
//
//   dino-soundgen --out DIR [--require LIST] [--stamp FILE] [--format ogg|wav] [--jobs N] RECIPE.json...
//
// Exit status 0 on success; 1 with one line on stderr when the input is bad or a file cannot be
// written; 2 for a bad command line.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "BuildState.h"
#include "SoundKit.h"

namespace {

using dino::soundgen::AudioFormat;
using dino::soundgen::KitOptions;

constexpr const char* kUsage =
    "usage: dino-soundgen --out DIR [--require LIST] [--stamp FILE] [--format ogg|wav] [--jobs N] "
    "RECIPE.json...";

int Usage(const std::string& why) {
    std::cerr << "dino-soundgen: " << why << "\n" << kUsage << "\n";
    return 2;
}

// Everything this binary renders depends on its own code, so a changed binary rebuilds every clip.
std::string ToolIdentity() {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    std::ostringstream bytes;
    bytes << self.rdbuf();
    return dino::soundgen::BuildState::Hash(bytes.str());
}

}  // namespace

int main(int argc, char** argv) {
    KitOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--out" || arg == "--require" || arg == "--stamp" || arg == "--format" ||
            arg == "--jobs") {
            const char* v = value();
            if (!v) return Usage(arg + " needs a value");
            if (arg == "--out") options.outDir = v;
            if (arg == "--require") options.required = v;
            if (arg == "--stamp") options.stamp = v;
            if (arg == "--format") {
                const std::string f = v;
                if (f != "ogg" && f != "wav") return Usage("--format is ogg or wav");
                options.format = f == "ogg" ? AudioFormat::Ogg : AudioFormat::Wav;
            }
            if (arg == "--jobs") {
                try {
                    options.jobs = static_cast<unsigned>(std::stoul(v));
                } catch (const std::exception&) {
                    return Usage("--jobs takes a number");
                }
            }
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            options.recipes.emplace_back(arg);
        }
    }
    if (options.outDir.empty()) return Usage("--out is required");
    if (options.recipes.empty()) return Usage("no recipe files given");
    options.toolId = ToolIdentity();
    try {
        const auto report = dino::soundgen::SoundKit::Build(options);
        std::printf("dino-soundgen: %zu clips, %zu rendered, %zu removed\n", report.clips, report.rendered,
                    report.removed);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "dino-soundgen: " << e.what() << "\n";
        return 1;
    }
}
