#include "ValidatorFixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/bundle/BundlePacker.h"

namespace dino::validate {

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PutLE(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

ValidatorFixture::ValidatorFixture() {
    static std::atomic<int> serial{0};
    root_ = fs::temp_directory_path() /
            ("dino-validate-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::copy(fs::path(DINO_SOURCE_DIR) / "tests/tools/validator/fixtures/good", root_,
             fs::copy_options::recursive);
    fs::create_directories(root_ / "Resources/Audios");
    Write("Resources/Audios/beep.wav", SilentWav(800));
    fs::create_directories(root_ / "Resources/Fonts");
    for (auto& font : fs::directory_iterator(fs::path(DINO_BINARY_DIR) / "Resources/Fonts"))
        fs::create_symlink(font.path(), root_ / "Resources/Fonts" / font.path().filename());
    PackStreaming();
}

ValidatorFixture::~ValidatorFixture() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

ValidatorOptions ValidatorFixture::options() const {
    return {root_ / "Resources", root_ / "Scenes", root_ / "StreamingAssets", {root_ / "src"}};
}

// One bundle per template (named after its file) and one per scene after the first.
void ValidatorFixture::PackStreaming() const {
    std::string error;
    for (auto& f : fs::recursive_directory_iterator(root_ / "Resources/Prefabs")) {
        std::string rel = f.path().lexically_relative(root_ / "Resources").generic_string();
        BundlePackOptions o{
            root_ / "Resources", rel.substr(0, rel.size() - std::string(".prefab.json").size()), {}, {}};
        if (!BundlePacker::Write(o, root_ / "StreamingAssets", error)) throw std::runtime_error(error);
    }
    auto list = nlohmann::json::parse(ReadAll(root_ / "Scenes/scenes.json"));
    for (size_t i = 1; i < list["scenes"].size(); ++i) {
        std::string scene = list["scenes"][i].get<std::string>();
        BundlePackOptions o{root_ / "Resources", {}, root_ / "Scenes" / (scene + ".scene.json"), {}};
        if (!BundlePacker::Write(o, root_ / "StreamingAssets", error)) throw std::runtime_error(error);
    }
}

bool ValidatorFixture::Replace(const std::string& file, const std::string& from,
                               const std::string& to) const {
    std::string text = ReadAll(root_ / file);
    auto at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return Write(file, text);
}

bool ValidatorFixture::Remove(const std::string& file) const {
    return fs::remove(root_ / file);
}

bool ValidatorFixture::Write(const std::string& file, const std::string& text) const {
    std::ofstream out(root_ / file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string ValidatorFixture::SilentWav(int samples) {
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(samples) * 2;
    std::string s = "RIFF";
    PutLE(s, 36 + bytes, 4);
    s += "WAVEfmt ";
    PutLE(s, 16, 4);
    PutLE(s, 1, 2);  // PCM
    PutLE(s, 1, 2);  // mono
    PutLE(s, rate, 4);
    PutLE(s, rate * 2, 4);
    PutLE(s, 2, 2);
    PutLE(s, 16, 2);
    s += "data";
    PutLE(s, bytes, 4);
    s.append(bytes, '\0');
    return s;
}

}  // namespace dino::validate
