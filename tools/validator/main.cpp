// dino-validate --resources <folder> [--scenes <folder>] [--streaming <folder>] [--sources <folder>]...
// Checks the asset contract of a build: every scene of the build list and every asset of the
// resources loads, and every clip, template, animation state, animation event receiver, scene,
// bundle and font that the code or the data asks for exists. Prints one line per missing name and a
// summary; exit status 1 when anything is missing, 2 on a bad command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "validator/Validator.h"

namespace {
constexpr const char* kUsage =
    "usage: dino-validate --resources <folder> [--scenes <folder>] [--streaming <folder>] "
    "[--sources <folder>]...\n"
    "  --scenes defaults to Scenes and --streaming to StreamingAssets beside the resources folder\n";

int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "dino-validate: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    dino::validate::ValidatorOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return std::fputs(kUsage, stdout), 0;
        if (i + 1 >= argc) return Usage("missing the value of " + std::string(a));
        std::string v = argv[++i];
        if (a == "--resources")
            o.resources = v;
        else if (a == "--scenes")
            o.scenes = v;
        else if (a == "--streaming")
            o.streaming = v;
        else if (a == "--sources")
            o.sources.push_back(v);
        else
            return Usage("unknown option " + std::string(a));
    }
    if (o.resources.empty()) return Usage("--resources is required");
    const auto beside = o.resources.lexically_normal().parent_path();
    if (o.scenes.empty()) o.scenes = beside / "Scenes";
    if (o.streaming.empty()) o.streaming = beside / "StreamingAssets";

    dino::validate::ValidationReport r = dino::validate::Validator::Run(o);
    for (const auto& n : r.notes) std::printf("note: %s\n", n.Line().c_str());
    for (const auto& f : r.findings) std::printf("%s\n", f.Line().c_str());
    std::printf("dino-validate: %s\n", r.Summary().c_str());
    return r.ok() ? 0 : 1;
}
