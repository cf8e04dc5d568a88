/*
 * Keeps downloaded bodies on disk, one file per address, named by a hash of that address. Each
 * file records its full address and version, and a lookup counts as a hit only when both match, so
 * a hash collision or an old version reads as a miss. Fetch tries the disk first and otherwise
 * starts a request whose completion stores the body. Files that fail the format check are deleted
 * when a lookup meets them.
 */
#include "platform/net/DownloadCache.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

// File layout, integers little-endian: magic, version (u32), address length (u32), address,
// body length (u64), body.
constexpr std::array<char, 8> kMagic = {'D', 'i', 'n', 'o', 'D', 'L', 'C', '1'};
// The 16 bytes that come before the variable-length address.
constexpr std::size_t kFixedHeader = kMagic.size() + 4 + 4;

struct Entry {
    std::uint32_t version = 0;
    std::string address;
    std::uint64_t bodyLength = 0;
};

// FNV-1a gives the same result in every run and build, which std::hash does not promise; changing
// it would orphan the files already on disk.
std::uint64_t Fnv1a64(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Shifting makes the file independent of the machine's byte order: 0x01020304 is written as 04 03
// 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint64_t GetLittleEndian(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Reads the header and leaves `in` at the body. False when the file is not a whole cache entry.
bool ReadEntry(std::ifstream& in, std::uint64_t fileSize, Entry& entry) {
    char fixed[kFixedHeader];
    if (fileSize < kFixedHeader || !in.read(fixed, kFixedHeader)) return false;
    if (std::memcmp(fixed, kMagic.data(), kMagic.size()) != 0) return false;
    entry.version = static_cast<std::uint32_t>(GetLittleEndian(fixed + 8, 4));
    const std::uint64_t addressLength = GetLittleEndian(fixed + 12, 4);
    // Checked before the resize, so a corrupt length cannot ask for more memory than the file's
    // own size.
    if (fileSize < kFixedHeader + addressLength + 8) return false;
    entry.address.resize(addressLength);
    char length[8];
    if (!in.read(entry.address.data(), static_cast<std::streamsize>(addressLength)) || !in.read(length, 8))
        return false;
    entry.bodyLength = GetLittleEndian(length, 8);
    // Exact equality turns away both a truncated body and trailing bytes.
    return fileSize == kFixedHeader + addressLength + 8 + entry.bodyLength;
}

// Other is a well-formed entry for a different address or version; it stays on disk until a Store
// under the same name replaces it. Damaged makes the caller delete the file.
enum class Lookup { Missing, Other, Damaged, Match };

Lookup Open(const fs::path& path, std::string_view address, std::uint32_t version, std::ifstream& in,
            Entry& entry) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return Lookup::Missing;
    in.open(path, std::ios::binary);
    if (!in) return Lookup::Missing;
    if (!ReadEntry(in, size, entry)) return Lookup::Damaged;
    // A different address here is a hash collision; a different version is an older copy.
    return entry.address == address && entry.version == version ? Lookup::Match : Lookup::Other;
}

void Discard(const fs::path& path) {
    Log::Warning("DownloadCache: removed the damaged file " + path.string());
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

DownloadCache::DownloadCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path DownloadCache::PathFor(std::string_view address) const {
    char name[32];
    // 16 hex digits and the extension take 20 characters, which fits with the terminator.
    std::snprintf(name, sizeof name, "%016llx.dlc", static_cast<unsigned long long>(Fnv1a64(address)));
    return folder_ / name;
}

bool DownloadCache::Has(std::string_view address, std::uint32_t version) const {
    std::ifstream in;
    Entry entry;
    const fs::path path = PathFor(address);
    const Lookup found = Open(path, address, version, in, entry);
    if (found == Lookup::Damaged) Discard(path);
    return found == Lookup::Match;
}

std::optional<std::string> DownloadCache::Load(std::string_view address, std::uint32_t version) const {
    std::ifstream in;
    Entry entry;
    const fs::path path = PathFor(address);
    Lookup found = Open(path, address, version, in, entry);
    std::string body;
    if (found == Lookup::Match) {
        body.resize(entry.bodyLength);
        if (!in.read(body.data(), static_cast<std::streamsize>(body.size()))) found = Lookup::Damaged;
    }
    // Tested after the body read, so a read that falls short discards the file as a bad header
    // does.
    if (found == Lookup::Damaged) Discard(path);
    if (found != Lookup::Match) return std::nullopt;
    return body;
}

// Returns an empty string on success, otherwise the problem as text. The entry is written to a
// temporary file and then renamed, so a half-written one never appears under the final name.
std::string DownloadCache::Store(std::string_view address, std::uint32_t version,
                                 std::string_view body) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return "DownloadCache: cannot make the folder " + folder_.string() + ": " + ec.message();

    std::string header(kMagic.begin(), kMagic.end());
    PutU32(header, version);
    PutU32(header, static_cast<std::uint32_t>(address.size()));
    header.append(address);
    PutU64(header, body.size());

    const fs::path path = PathFor(address);
    fs::path temporary = path;
    // The process id keeps two processes storing the same address out of each other's temporary
    // file; staying in the same folder lets the rename work without crossing file systems.
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Pushes out buffered bytes so that a failed write shows in the stream state before the
        // rename.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return "DownloadCache: cannot write " + temporary.string();
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "DownloadCache: cannot move the new copy to " + path.string() + ": " + ec.message();
    }
    return {};
}

// Removes everything in the folder, subfolders included, whether or not the cache wrote it. One
// failed removal is logged and the loop goes on; a folder that cannot be opened ends it at once.
void DownloadCache::Clear() const {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (removeError)
            Log::Warning("DownloadCache: cannot remove " + it->path().string() + ": " +
                         removeError.message());
    }
}

// On a hit the request comes back already answered and options goes unused. The handler holds its
// own copy of the cache, so this object may be gone by the time the download ends.
std::shared_ptr<WebRequest> DownloadCache::Fetch(const std::string& address, std::uint32_t version,
                                                 WebRequestOptions options) const {
    if (auto body = Load(address, version)) return WebRequest::Answered(address, std::move(*body));
    auto request = WebRequest::Get(address, options);
    // The handler lives inside the request and only runs from its completion, so the raw pointer is
    // alive whenever it is read. Being the first handler, the copy is stored before anyone else looks.
    request->OnCompleted([cache = *this, raw = request.get(), version] {
        // A failed download is not stored, so the next Fetch tries again.
        if (!raw->error().empty()) return;
        if (auto problem = cache.Store(raw->url(), version, raw->text()); !problem.empty())
            Log::Warning(problem);
    });
    return request;
}

}  // namespace dino
