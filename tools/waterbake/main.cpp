// dino-waterbake --resources <folder> --out <folder> <scene file>...
// The water surfaces' authoring step as a build step: every scene that has water objects is written
// to the output folder with its surfaces built (see WaterBake.h); scenes without water are left
// alone, and scene files in the output folder that this run did not write are removed (a scene
// that lost its water must not keep an old bake). Exit status 1 when a scene cannot be baked,
// 2 on a bad command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "WaterBake.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: dino-waterbake --resources <folder> --out <folder> <scene file>...\n";

int Usage(const std::string& why) {
    std::fprintf(stderr, "dino-waterbake: %s\n%s", why.c_str(), kUsage);
    return 2;
}

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

// Through a temporary file and a rename, so a failed run never leaves half a scene behind.
bool WriteText(const fs::path& file, const std::string& text) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

void RemoveStale(const fs::path& out, const std::set<std::string>& written) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(out, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.ends_with(".scene.json") && !written.contains(name))
            fs::remove(e.path(), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path resources, out;
    std::vector<fs::path> scenes;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return std::fputs(kUsage, stdout), 0;
        if (a == "--resources" || a == "--out") {
            if (i + 1 >= argc) return Usage("missing the value of " + std::string(a));
            (a == "--out" ? out : resources) = argv[++i];
        } else if (a.starts_with("--")) {
            return Usage("unknown option " + std::string(a));
        } else {
            scenes.emplace_back(a);
        }
    }
    if (resources.empty() || out.empty()) return Usage("--resources and --out are required");

    dino::Engine engine;  // the object world and clocks the authoring code runs in
    dino::Resources::SetRoot(resources);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return std::fprintf(stderr, "dino-waterbake: cannot make %s: %s\n", out.string().c_str(),
                            ec.message().c_str()),
               1;

    int failed = 0, waters = 0;
    std::set<std::string> written;
    for (const fs::path& scene : scenes) {
        std::string text;
        if (!ReadText(scene, text)) {
            std::fprintf(stderr, "dino-waterbake: cannot read %s\n", scene.string().c_str());
            ++failed;
            continue;
        }
        if (!dino::waterbake::WaterBake::MentionsWater(text)) continue;
        dino::waterbake::BakeResult r = dino::waterbake::WaterBake::BakeScene(text, scene.string());
        for (const std::string& e : r.errors) std::fprintf(stderr, "dino-waterbake: %s\n", e.c_str());
        if (!r.ok) {
            std::fprintf(stderr, "dino-waterbake: %s not baked\n", scene.string().c_str());
            ++failed;
            continue;
        }
        if (r.templateWaters > 0)
            std::printf(
                "dino-waterbake: %s: %d water(s) placed from templates build themselves when they wake\n",
                scene.filename().string().c_str(), r.templateWaters);
        if (r.waters == 0) continue;
        const std::string name = scene.filename().string();
        if (!WriteText(out / name, r.text)) {
            std::fprintf(stderr, "dino-waterbake: cannot write %s\n", (out / name).string().c_str());
            ++failed;
            continue;
        }
        written.insert(name);
        waters += r.waters;
    }
    RemoveStale(out, written);
    std::printf("dino-waterbake: %d water surface(s) baked in %zu scene(s)%s\n", waters, written.size(),
                failed ? ", some scenes failed" : "");
    return failed ? 1 : 0;
}
