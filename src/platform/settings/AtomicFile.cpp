/*
 * Writes a file by filling a temporary sibling and renaming it into place. Each stage runs only if
 * the earlier ones succeeded, the first failure supplies the error text, and later failures share
 * one exit that removes the temporary file.
 */
#include "platform/settings/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dino {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& where, int err) {
    return std::string(what) + " " + where.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the data: if 4 of 10 bytes went out, the loop goes on with
        // the other 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on a folder.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("cannot create", temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Failure("cannot write", temp, errno);
    // Must come before the rename, or a power loss could leave the new name pointing at data that
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = Failure("cannot flush", temp, errno);
        ok = false;
    }
    // Closes even after a failure, so the descriptor is not leaked, but keeps the earlier error.
    if (::close(fd) != 0 && ok) {
        error = Failure("cannot close", temp, errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = Failure("cannot rename " + temp.string() + " over", path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace dino
