/*
 * Keeps a map from file name to hash in a JSON file, and makes the hashes that go into it.
 */
#include "BuildState.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace dino::soundgen {

BuildState BuildState::Load(const std::filesystem::path& folder) {
    BuildState state;
    std::ifstream in(folder / kFileName);
    if (!in) return state;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON yields a discarded value, which the is_object test below
    // turns into an empty state.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object() || !j.contains("files") || !j["files"].is_object()) return state;
    for (const auto& [name, hash] : j["files"].items()) {
        // An entry that is not a string is dropped, and the others still load.
        if (hash.is_string()) state.files_[name] = hash.get<std::string>();
    }
    return state;
}

void BuildState::Save(const std::filesystem::path& folder) const {
    nlohmann::json j;
    j["files"] = files_;
    const auto tmp = folder / (std::string(kFileName) + ".tmp");
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(1) << '\n';
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The stream is closed by now, and the rename replaces the old state whole instead of
    // overwriting it piece by piece.
    std::filesystem::rename(tmp, folder / kFileName);
}

// Two independent FNV-1a lanes make a 128-bit hash: plenty for a build cache.
std::string BuildState::Hash(const std::string& text) {
    std::uint64_t a = 1469598103934665603ull, b = 0x84222325CBF29CE4ull;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c ^ 0x5A) * 0x100000001B3ull + 0x9E37;
    }
    // 16 hex digits per lane plus the closing null.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return out;
}

}  // namespace dino::soundgen
