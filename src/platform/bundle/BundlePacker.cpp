/*
 * Gathers a template or a scene with the resources it refers to, leaving out references that the
 * packaged resources already hold unchanged, and writes them as one bundle file. Write calls
 * Build, which calls Collect: AddMain puts the main asset into a Collector, whose Run walks the
 * collected JSON and adds the files it names, which are walked in turn. Build then puts the
 * manifest in front and makes the archive, and Write saves it through a temporary file.
 */
#include "platform/bundle/BundlePacker.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/json/JsonText.h"

namespace dino {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kSceneSuffix = ".scene.json";

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// "Prefabs/egg" has its slash at position 7 and gives "egg", from position 8 on; a path without a
// slash is returned whole.
std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ReadBytes(const fs::path& file, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = file.string() + ": cannot be read", false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return error = file.string() + ": cannot be read", false;
    return true;
}

// Data that is compressed already gains nothing from deflate.
bool Compressible(std::string_view file) {
    for (const char* ext : {".png", ".jpg", ".jpeg", ".ogg"})
        if (EndsWith(file, ext)) return false;
    return true;
}

// Fills the caller's manifest and file list, which it holds by reference and which must outlive
// it. seen_ keeps the pairs of type and path already dealt with, fileSeen_ the archive names in
// use, and pending_ the files still to be walked.
class Collector {
  public:
    Collector(const fs::path& resources, const fs::path& packaged, BundleManifest& m,
              std::vector<ZipArchive::Entry>& files)
        : resources_(resources), packaged_(packaged), manifest_(m), files_(files) {}

    void Add(BundleEntry e, std::vector<uint8_t> bytes, const fs::path& source) {
        seen_.insert({e.type, e.path});
        // Two asset types may be read from the same file: each gets its own entry, but the bytes
        // are stored and walked once.
        if (fileSeen_.insert(e.file).second) {
            pending_.push_back({e.file, source});
            files_.push_back({e.file, std::move(bytes), Compressible(e.file)});
        }
        manifest_.entries.push_back(std::move(e));
    }

    // Walks the JSON files found so far, adding what they refer to, until nothing new turns up.
    bool Run(std::string& error) {
        while (!pending_.empty()) {
            // Copied, not bound by reference, because pop_front destroys the element.
            auto [file, source] = pending_.front();
            pending_.pop_front();
            if (!EndsWith(file, ".json")) continue;
            // This reference points into files_, which Walk may grow and so reallocate; the bytes
            // are fully parsed into `j` before that.
            const auto& bytes = FileBytes(file);
            json j;
            JsonTextError bad;
            if (!ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), j,
                               bad))
                return error = source.string() + ": bad JSON (" + bad.Located() + ")", false;
            if (!Walk(j, error)) return false;
        }
        return true;
    }

  private:
    const std::vector<uint8_t>& FileBytes(const std::string& file) const {
        for (auto& f : files_)
            if (f.name == file) return f.bytes;
        static const std::vector<uint8_t> none;
        return none;
    }

    // Looks at values at any depth but not at object keys. Numbers, booleans and null are passed
    // over.
    bool Walk(const json& j, std::string& error) {
        if (j.is_string()) return Reference(j.get<std::string>(), error);
        if (j.is_array() || j.is_object())
            for (const auto& v : j)
                if (!Walk(v, error)) return false;
        return true;
    }

    // A string is a reference when it names a file of a registered asset type; anything else (a
    // label, "#id", a state name) names no file and is left alone.
    bool Reference(const std::string& s, std::string& error) {
        if (!Resources::IsSafePath(s)) return true;
        for (const AssetLoaderInfo* loader : AssetLoaders::All()) {
            // Also ends cycles: when A refers to B and B back to A, the second visit finds A here
            // and adds nothing.
            if (seen_.contains({loader->assetType, s})) continue;
            for (const auto& ext : loader->extensions) {
                // A reference carries no extension: "Prefabs/egg" with the extension
                // ".prefab.json" is looked up as Prefabs/egg.prefab.json under the resources
                // folder.
                fs::path file = resources_ / (s + ext);
                std::error_code ec;
                if (!fs::is_regular_file(file, ec)) continue;
                std::vector<uint8_t> bytes;
                if (!ReadBytes(file, bytes, error)) return false;
                if (Packaged(s + ext, bytes))
                    seen_.insert({loader->assetType, s});  // the loader reads it from the package
                else
                    Add({loader->assetType, s, LastPart(s), s + ext}, std::move(bytes), file);
                break;  // the first extension that exists is the one the loader reads
            }
        }
        return true;
    }

    // Whether the packaged resources hold `file` with these very bytes (an older copy does not count).
    bool Packaged(const std::string& file, const std::vector<uint8_t>& bytes) const {
        if (packaged_.empty()) return false;
        const fs::path there = packaged_ / file;
        std::error_code ec;
        // Sizes are compared first, so a copy of another length is ruled out without being read.
        if (!fs::is_regular_file(there, ec) || fs::file_size(there, ec) != bytes.size()) return false;
        std::vector<uint8_t> theirs;
        std::string ignored;
        return ReadBytes(there, theirs, ignored) && theirs == bytes;
    }

    struct Pending {
        std::string file;
        fs::path source;
    };
    fs::path resources_;
    fs::path packaged_;
    BundleManifest& manifest_;
    std::vector<ZipArchive::Entry>& files_;
    std::set<std::pair<std::string, std::string>> seen_;
    std::set<std::string> fileSeen_;
    std::deque<Pending> pending_;
};

bool AddMain(const BundlePackOptions& o, Collector& c, BundleManifest& m, std::string& error) {
    // Each side is true when its option is set, so equality means that both or neither were given.
    if (!o.templatePath.empty() == !o.sceneFile.empty())
        return error = "give either a template path or a scene file", false;
    std::vector<uint8_t> bytes;
    if (!o.sceneFile.empty()) {
        std::string file = o.sceneFile.filename().string();
        if (!EndsWith(file, kSceneSuffix))
            return error = o.sceneFile.string() + ": not a scene file (*" + kSceneSuffix + ")", false;
        // The suffix has 11 characters: "level1.scene.json" has 17, and the first 6 give "level1".
        std::string scene = file.substr(0, file.size() - std::strlen(kSceneSuffix));
        if (!ReadBytes(o.sceneFile, bytes, error)) return false;
        m.kind = BundleKind::Scene;
        m.main = scene;
        m.name = o.bundleName.empty() ? scene : o.bundleName;
        c.Add({BundleManifest::kSceneType, scene, scene, file}, std::move(bytes), o.sceneFile);
        return true;
    }
    const AssetLoaderInfo* loader = AssetLoaders::Find("Template");
    if (!loader) return error = "this build has no loader for templates", false;
    if (!Resources::IsSafePath(o.templatePath))
        return error = "\"" + o.templatePath + "\": not a resource path", false;
    fs::path file = o.resources / (o.templatePath + loader->extensions.front());
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return error = file.string() + ": no such template", false;
    if (!ReadBytes(file, bytes, error)) return false;
    m.kind = BundleKind::Template;
    m.main = o.templatePath;
    m.name = o.bundleName.empty() ? LastPart(o.templatePath) : o.bundleName;
    // The main asset skips the Packaged test that references go through, because Parse refuses a
    // manifest that does not list it.
    c.Add({"Template", o.templatePath, LastPart(o.templatePath), o.templatePath + loader->extensions.front()},
          std::move(bytes), file);
    return true;
}
}  // namespace

bool BundlePacker::Collect(const BundlePackOptions& o, BundleManifest& manifest,
                           std::vector<ZipArchive::Entry>& files, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(o.resources, ec))
        return error = o.resources.string() + ": not a resources folder", false;
    BundleManifest m;
    std::vector<ZipArchive::Entry> f;
    if (!o.packaged.empty() && !fs::is_directory(o.packaged, ec))
        return error = o.packaged.string() + ": not a resources folder", false;
    // The collector works on `m` and `f` by reference, so they are moved to the caller only after
    // it has finished; after a failure the caller's objects are unchanged.
    Collector c(o.resources, o.packaged, m, f);
    if (!AddMain(o, c, m, error) || !c.Run(error)) return false;
    manifest = std::move(m);
    files = std::move(f);
    return true;
}

bool BundlePacker::Build(const BundlePackOptions& o, std::vector<uint8_t>& bytes, std::string& error,
                         BundleManifest* manifestOut) {
    BundleManifest m;
    std::vector<ZipArchive::Entry> files;
    if (!Collect(o, m, files, error)) return false;
    std::string text = m.ToJson();
    files.insert(files.begin(),
                 {BundleManifest::kFileName, std::vector<uint8_t>(text.begin(), text.end()), true});
    if (!ZipArchive::Build(files, bytes, error)) return error = m.name + ": " + error, false;
    if (manifestOut) *manifestOut = std::move(m);
    return true;
}

bool BundlePacker::Write(const BundlePackOptions& o, const fs::path& outDir, std::string& error,
                         fs::path* written, BundleManifest* manifestOut) {
    std::vector<uint8_t> bytes;
    BundleManifest m;
    if (!Build(o, bytes, error, &m)) return false;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    fs::path target = outDir / (m.name + StreamingAssets::kBundleSuffix);
    fs::path temp = target;
    // The temporary file sits beside the target so that the rename stays within one folder, and
    // the process id keeps two packers at work on the same bundle from writing into one another's
    // file.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Without the flush a write error could come up only in the destructor, which reports
        // nothing.
        out.flush();
        if (!out) {
            // Saved at once, as removing the file may change errno.
            int e = errno;
            fs::remove(temp, ec);
            return error = target.string() + ": cannot be written (" + std::strerror(e) + ")", false;
        }
    }
    // The block above has closed the stream by now. On POSIX the rename replaces an existing
    // target in one step, so a reader opening it finds the old bundle or the new one, not half of
    // one.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return error = target.string() + ": cannot be written (" + ec.message() + ")", false;
    }
    if (written) *written = target;
    if (manifestOut) *manifestOut = std::move(m);
    return true;
}

}  // namespace dino
