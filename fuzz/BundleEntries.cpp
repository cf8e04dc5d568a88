/*
 * Converts between a flat byte string and a list of zip entries; Parse turns every input into some
 * list instead of failing, and Write lays entries out in the form Parse reads.
 */
#include "BundleEntries.h"

#include <algorithm>
#include <string_view>

namespace dino::fuzz {

std::vector<ZipArchive::Entry> BundleEntries::Parse(const std::uint8_t* data, std::size_t size) {
    std::vector<ZipArchive::Entry> entries;
    std::size_t at = 0;
    while (at < size && entries.size() < kMaxEntries) {
        const auto* nameEnd = std::find(data + at, data + size, '\n');
        ZipArchive::Entry e;
        e.name.assign(reinterpret_cast<const char*>(data + at), reinterpret_cast<const char*>(nameEnd));
        // With no newline left the name runs to the end and this becomes size + 1, which is why
        // the lines below clamp it with min.
        at = static_cast<std::size_t>(nameEnd - data) + 1;
        std::uint32_t length = 0;
        for (int i = 0; i < 4 && at < size; ++i, ++at) length |= std::uint32_t{data[at]} << (8 * i);
        // Ten bytes "a\n", a size of 100 and four more give min(100, 10 - 6) = 4.
        const std::size_t take = std::min<std::size_t>(length, size - std::min(at, size));
        e.bytes.assign(data + std::min(at, size), data + std::min(at, size) + take);
        at += take;
        const std::string_view name = e.name;
        // Not stored in the flat form, so it is derived again from the name.
        e.compress = !(name.ends_with(".png") || name.ends_with(".ogg"));
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::uint8_t> BundleEntries::Write(const std::vector<ZipArchive::Entry>& entries) {
    std::vector<std::uint8_t> out;
    for (const auto& e : entries) {
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back('\n');
        const auto length = static_cast<std::uint32_t>(e.bytes.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    return out;
}

}  // namespace dino::fuzz
