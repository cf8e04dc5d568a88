/*
 * Unpacks a zip archive held in memory into a map from name to bytes, and builds one in memory
 * from a list of entries, both through libzip. Read checks each directory entry before ReadEntry
 * unpacks it and makes libzip verify its CRC. Build adds the entries, lets zip_close write the
 * archive into a buffer source, then reads that source back. Ownership needs care throughout:
 * libzip takes over a source when a call succeeds and leaves it with the caller when the call
 * fails.
 */
#include "platform/bundle/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace dino {

namespace {
// Discards instead of closing: zip_close would try to write changes, while zip_discard just drops
// the archive and the sources it owns.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
// Drops one reference; the source lives on while another holder, such as an open archive, keeps
// its own.
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

std::string Why(zip_error_t* e) {
    return zip_error_strerror(e);
}
std::string Why(zip_t* z) {
    return zip_strerror(z);
}

// 1980-01-01, the earliest time a zip entry can carry: builds do not depend on the clock.
constexpr time_t kFixedTime = 315532800;

// Succeeds only if the entry holds exactly st.size bytes and its CRC matches. That size is
// allocated before a byte is read, so the caller must have checked it against the limit.
bool ReadEntry(zip_t* z, zip_uint64_t i, const zip_stat_t& st, std::vector<uint8_t>& out,
               std::string& error) {
    std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(z, i, 0));
    if (!f) return error = std::string("cannot open \"") + st.name + "\": " + Why(z), false;
    out.resize(st.size);
    zip_uint64_t got = 0;
    // One zip_fread may return less than asked. An empty entry skips the loop but still goes
    // through the CRC read below.
    while (got < st.size) {
        zip_int64_t n = zip_fread(f.get(), out.data() + got, st.size - got);
        // zip_fread reports a CRC mismatch at the end of the data as an error.
        if (n < 0)
            return error = std::string("\"") + st.name + "\" is damaged: " + zip_file_strerror(f.get()),
                   false;
        if (n == 0) break;
        got += static_cast<zip_uint64_t>(n);
    }
    if (got != st.size)
        return error = std::string("\"") + st.name + "\" is shorter than its directory entry says", false;
    // The CRC is compared when the data ends, so read once more to reach that point.
    char extra;
    zip_int64_t tail = zip_fread(f.get(), &extra, 1);
    if (tail < 0)
        return error = std::string("\"") + st.name + "\" is damaged: " + zip_file_strerror(f.get()), false;
    if (tail > 0)
        return error = std::string("\"") + st.name + "\" is longer than its directory entry says", false;
    return true;
}
}  // namespace

// The archive reads straight from bytes without copying, so they must stay valid and unchanged
// until this returns. On failure out keeps its old content.
bool ZipArchive::Read(std::span<const uint8_t> bytes, Files& out, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // Not freed on success: the archive owns it then.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!src) {
        error = "cannot read the archive: " + Why(&ze);
        zip_error_fini(&ze);
        return false;
    }
    Archive z(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze));
    if (!z) {
        error = "not a readable zip archive (" + Why(&ze) + ")";
        zip_source_free(src);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);

    Files files;
    size_t total = 0;
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        auto idx = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(z.get(), idx, 0, &st) != 0)
            return error = "bad directory entry: " + Why(z.get()), false;
        const zip_uint64_t need = ZIP_STAT_NAME | ZIP_STAT_SIZE;
        // libzip flags in valid the fields it filled in; name and size are both relied on below.
        if ((st.valid & need) != need)
            return error = "directory entry " + std::to_string(i) + " is incomplete", false;
        std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;  // a folder
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return error = "\"" + name + "\" is encrypted", false;
        // Subtracting avoids overflow, as total never exceeds the limit: with 500 MB unpacked, a
        // 20 MB entry is compared with the 12 MB left and refused, before ReadEntry allocates
        // anything for it.
        if (st.size > kMaxUnpackedBytes - total)
            return error = "unpacks to more than " + std::to_string(kMaxUnpackedBytes >> 20) + " MB", false;
        if (files.contains(name)) return error = "\"" + name + "\" is stored twice", false;
        total += st.size;
        if (!ReadEntry(z.get(), idx, st, files[name], error)) return false;
    }
    out = std::move(files);
    return true;
}

// Entry bytes are not copied: libzip reads them when zip_close runs. A name given twice makes
// zip_file_add fail, as it is not told to overwrite.
bool ZipArchive::Build(const std::vector<Entry>& entries, std::vector<uint8_t>& out, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!buffer) {
        error = "cannot create an archive: " + Why(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_source_keep(buffer.get());  // zip_close would free it otherwise; we read the result from it
    zip_t* z = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &ze);
    if (!z) {
        zip_source_free(buffer.get());  // undo the keep
        error = "cannot create an archive: " + Why(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    // Declared after buffer, so an early return discards the archive first and drops buffer's own
    // reference last.
    Archive archive(z);
    for (const Entry& e : entries) {
        zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t idx = s ? zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (s) zip_source_free(s);
            return error = "cannot add \"" + e.name + "\": " + Why(z), false;
        }
        auto i = static_cast<zip_uint64_t>(idx);
        zip_set_file_compression(z, i, e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(z, i, kFixedTime, 0);
    }
    // A failed zip_close leaves the archive open, so it is still there to give the message and to
    // be discarded on return.
    if (zip_close(archive.get()) != 0)
        return error = "cannot write the archive: " + Why(archive.get()), false;
    archive.release();  // closed

    zip_source_t* b = buffer.get();
    if (zip_source_open(b) != 0) return error = "cannot read the built archive", false;
    zip_source_seek(b, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(b);
    zip_source_seek(b, 0, SEEK_SET);
    out.resize(size > 0 ? static_cast<size_t>(size) : 0);
    zip_int64_t got = out.empty() ? 0 : zip_source_read(b, out.data(), out.size());
    zip_source_close(b);
    // If zip_source_tell fails, size is -1: out becomes empty, got is 0, and the mismatch is
    // reported here.
    if (got != size) return error = "cannot read the built archive", false;
    return true;
}

}  // namespace dino
