/*
 * Builds a throwaway copy of the good fixture in the temp folder, adds sound and font files, and
 * packs its templates and streamed scenes into bundles. Tests then edit single files: Replace and
 * Write repack the bundle of an edited template or scene, while ReplaceUnpacked and Remove leave
 * the bundles as they are. PackStreaming has to run last in the constructor, since it reads the
 * copied files and sets packed_, which turns repacking on.
 */
#include "ValidatorFixture.h"

#include <unistd.h>

#include <algorithm>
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

bool WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Appends the low bytes of v, lowest first, as WAV headers need: 8000 is 0x1F40, so with 4 bytes
// it becomes 40 1F 00 00.
void PutLE(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

ValidatorFixture::ValidatorFixture() {
    // Tells fixtures within one process apart, as the process id does for test programs that run
    // at once.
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
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

ValidatorOptions ValidatorFixture::options() const {
    return {root_ / "Resources", root_ / "Scenes", root_ / "StreamingAssets", {root_ / "src"}};
}

// One bundle per template (named after its file) and one per scene after the first.
void ValidatorFixture::PackStreaming() {
    auto list = nlohmann::json::parse(ReadAll(root_ / "Scenes/scenes.json"));
    // Starts at 1 because the first scene in the list is not streamed and gets no bundle.
    for (size_t i = 1; i < list["scenes"].size(); ++i) streamedScenes_.push_back(list["scenes"][i]);
    std::vector<std::string> files;
    for (auto& f : fs::recursive_directory_iterator(root_ / "Resources/Prefabs"))
        files.push_back(f.path().lexically_relative(root_).generic_string());
    for (const std::string& scene : streamedScenes_) files.push_back("Scenes/" + scene + ".scene.json");
    std::string error;
    for (const std::string& file : files)
        if (!Pack(file, error)) throw std::runtime_error(error);
    packed_ = true;
}

bool ValidatorFixture::Pack(const std::string& file, std::string& error) const {
    constexpr std::string_view kPrefabs = "Resources/Prefabs/", kTemplate = ".prefab.json";
    constexpr std::string_view kScenes = "Scenes/", kScene = ".scene.json";
    // Exactly one of templatePath and sceneFile is filled in below, and that decides what is
    // packed.
    BundlePackOptions o{root_ / "Resources", {}, {}, {}};
    if (file.starts_with(kPrefabs) && file.ends_with(kTemplate)) {
        // "Resources/Prefabs/crate_load.prefab.json" becomes "Prefabs/crate_load": relative to
        // Resources and without the ending.
        const std::string rel = file.substr(std::string_view("Resources/").size());
        o.templatePath = rel.substr(0, rel.size() - kTemplate.size());
    } else if (file.starts_with(kScenes) && file.ends_with(kScene)) {
        const std::string scene = file.substr(kScenes.size(), file.size() - kScenes.size() - kScene.size());
        // Having no bundle to write counts as success, so that editing the first scene, or a
        // source file further down, is not an error.
        if (std::find(streamedScenes_.begin(), streamedScenes_.end(), scene) == streamedScenes_.end())
            return true;
        o.sceneFile = root_ / file;
    } else {
        return true;
    }
    return BundlePacker::Write(o, root_ / "StreamingAssets", error);
}

bool ValidatorFixture::Replace(const std::string& file, const std::string& from,
                               const std::string& to) const {
    if (!ReplaceUnpacked(file, from, to)) return false;
    Repack(file);
    return true;
}

bool ValidatorFixture::ReplaceUnpacked(const std::string& file, const std::string& from,
                                       const std::string& to) const {
    std::string text = ReadAll(root_ / file);
    auto at = text.find(from);
    // Tells the caller that nothing was changed; otherwise only the first match is replaced.
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return WriteFile(root_ / file, text);
}

void ValidatorFixture::Repack(const std::string& file) const {
    std::string error;
    if (packed_) Pack(file, error);  // a file that no longer packs keeps its old bundle
}

bool ValidatorFixture::Remove(const std::string& file) const {
    // False when there was no such file. A removed template or scene keeps its bundle.
    return fs::remove(root_ / file);
}

bool ValidatorFixture::Write(const std::string& file, const std::string& text) const {
    if (!WriteFile(root_ / file, text)) return false;
    Repack(file);
    return true;
}

// Makes a 16-bit mono file of zero samples. For 800 samples the data takes 1600 bytes and lasts
// 0.1 s at 8000 Hz.
std::string ValidatorFixture::SilentWav(int samples) {
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(samples) * 2;
    std::string s = "RIFF";
    // The size counts what follows this field: 36 header bytes plus the data, so 1636 for 800
    // samples in a file of 1644 bytes.
    PutLE(s, 36 + bytes, 4);
    s += "WAVEfmt ";
    PutLE(s, 16, 4);
    PutLE(s, 1, 2);  // PCM
    PutLE(s, 1, 2);  // mono
    PutLE(s, rate, 4);
    // Bytes per second, then bytes per sample frame: one channel of 2 bytes gives 16000 and 2.
    PutLE(s, rate * 2, 4);
    PutLE(s, 2, 2);
    PutLE(s, 16, 2);
    s += "data";
    PutLE(s, bytes, 4);
    s.append(bytes, '\0');
    return s;
}

}  // namespace dino::validate
