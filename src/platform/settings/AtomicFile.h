#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace dino {

// Replaces the file at `path` with `contents` so that a reader, or the next launch after a crash or
// power loss, finds either the old file or the new one, never a mix: the text goes to
// `path` + ".tmp" in the same folder, is flushed to the disk, then renamed over `path`.
// On failure the old file is untouched, the temporary file is gone, and `error` says what failed
// and where.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error);

}  // namespace dino
