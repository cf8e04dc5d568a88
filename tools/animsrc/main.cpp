// dino-animsrc: bakes the load animations' choreographies (assets/anim/*.json) into the clips and
// controllers the engine plays.
//
//   dino-animsrc --resources DIR --out DIR [--stamp FILE] SOURCE.json...
//
// --resources is where the templates the sources name are read (assets/Resources); --out is the
// build's Resources folder. Exit status 0 on success; 1 with one line on stderr per broken source;
// 2 for a bad command line.
#include <fstream>
#include <iostream>

#include "animsrc/AnimBuild.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "dino-animsrc: " << why
              << "\nusage: dino-animsrc --resources DIR --out DIR [--stamp FILE] SOURCE.json...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    dino::animsrc::AnimBuild::Options options;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" || arg == "--out" || arg == "--stamp") {
            if (i + 1 >= argc) return Usage(arg + " needs a value");
            const std::string v = argv[++i];
            if (arg == "--resources") options.resources = v;
            if (arg == "--out") options.out = v;
            if (arg == "--stamp") stamp = v;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            options.sources.emplace_back(arg);
        }
    }
    if (options.resources.empty() || options.out.empty()) return Usage("--resources and --out are required");
    if (options.sources.empty()) return Usage("no source files given");
    const auto report = dino::animsrc::AnimBuild::Run(options);
    for (const std::string& e : report.errors) std::cerr << "dino-animsrc: " << e << "\n";
    if (!report.errors.empty()) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << report.files << " files\n";
    std::cout << "dino-animsrc: " << report.files << " files, " << report.written << " written\n";
    return 0;
}
