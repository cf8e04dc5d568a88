/*
 * Opens the bundle files of one folder and keeps the outcome for each name, good or bad. Open and
 * MainFile both go through Read, which touches the disk only on the first request for a name, so
 * they can be called in either order and a file changed later is not noticed.
 */
#include "validator/StreamingFolder.h"

#include <fstream>
#include <vector>

#include "platform/bundle/ZipArchive.h"
#include "validator/BundleNames.h"

namespace dino::validate {

namespace fs = std::filesystem;

namespace {
// On failure `out` may already hold a parsed manifest (an entry it lists can still be absent), so
// only the result tells whether it can be used.
bool ReadManifest(const fs::path& file, BundleManifest& out, std::string& mainFile, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return why = "no " + file.filename().string() + " in the streaming folder", false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ZipArchive::Files files;
    if (!ZipArchive::Read(bytes, files, why)) return why = file.filename().string() + ": " + why, false;
    auto it = files.find(BundleManifest::kFileName);
    if (it == files.end()) return why = file.filename().string() + ": no manifest", false;
    std::string text(it->second.begin(), it->second.end());
    if (!BundleManifest::Parse(text, out, why)) return why = file.filename().string() + ": " + why, false;
    for (const BundleEntry& e : out.entries)
        if (!files.contains(e.file))
            return why = file.filename().string() + ": lists " + e.file + " but lacks it", false;
    // Parse has checked that the main asset is among the entries.
    const std::vector<uint8_t>& main = files.at(out.mainEntry()->file);
    mainFile.assign(main.begin(), main.end());
    return true;
}
}  // namespace

const StreamingFolder::Entry& StreamingFolder::Read(std::string_view bundle) {
    auto it = opened_.find(bundle);
    if (it == opened_.end()) {
        Entry e;
        e.ok = ReadManifest(folder_ / BundleNames::FileName(bundle), e.manifest, e.mainFile, e.why);
        // Failures are stored too, so a broken bundle gives the same reason each time. Map nodes
        // do not move, so the pointers handed out stay valid as other bundles are added.
        it = opened_.emplace(std::string(bundle), std::move(e)).first;
    }
    return it->second;
}

const BundleManifest* StreamingFolder::Open(std::string_view bundle, std::string& why) {
    const Entry& e = Read(bundle);
    why = e.why;
    return e.ok ? &e.manifest : nullptr;
}

const std::string* StreamingFolder::MainFile(std::string_view bundle) {
    const Entry& e = Read(bundle);
    return e.ok ? &e.mainFile : nullptr;
}

}  // namespace dino::validate
