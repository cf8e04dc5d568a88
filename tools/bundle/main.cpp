// dino-bundle --resources <folder> (--template <resource path> | --scene <file.scene.json>)
//             --out <streaming folder> [--name <bundle name>] [--packaged <folder>]
// Writes <out>/<name>.dinobnd. On failure prints one line naming the file and what is wrong.
// --packaged: the resources shipped with the game; what they hold byte for byte stays out of the bundle.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/bundle/BundlePacker.h"

namespace {
constexpr const char* kUsage =
    "usage: dino-bundle --resources <folder> (--template <resource path> | --scene <file.scene.json>) "
    "--out <folder> [--name <bundle name>] [--packaged <folder>]\n";

int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "dino-bundle: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    dino::BundlePackOptions o;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return std::fputs(kUsage, stdout), 0;
        if (i + 1 >= argc) return Usage("missing the value of " + std::string(a));
        std::string v = argv[++i];
        if (a == "--resources")
            o.resources = v;
        else if (a == "--template")
            o.templatePath = v;
        else if (a == "--scene")
            o.sceneFile = v;
        else if (a == "--out")
            out = v;
        else if (a == "--name")
            o.bundleName = v;
        else if (a == "--packaged")
            o.packaged = v;
        else
            return Usage("unknown option " + std::string(a));
    }
    if (o.resources.empty() || out.empty()) return Usage("--resources and --out are required");
    std::string error;
    std::filesystem::path written;
    dino::BundleManifest m;
    if (!dino::BundlePacker::Write(o, out, error, &written, &m)) {
        std::fprintf(stderr, "dino-bundle: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu assets\n", written.c_str(), m.entries.size());
    return 0;
}
